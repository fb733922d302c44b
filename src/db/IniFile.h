#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace vediv::db {

// A settings file in the Windows INI layout, read and written by the suite's rules:
// - "[" + name + "]" opens a section; key + "=" + value sets a key of the current section;
// - section and key names match without regard to the case of a-z; the first of several equal
//   sections, and the first of several equal keys in it, is the one read and written;
// - a value is the text after the first "=", trimmed of blanks and control characters;
// - an absent key reads as its default, a key with nothing after "=" as empty;
// - a missing or unreadable file reads as a file in which every key is absent.
// Bytes are code page 1252 (UTF-8 when the file starts with a UTF-8 byte-order mark).
//
// Writing a key changes only that key's line (or adds one); every other byte of the file, comments
// and other sections included, stays as it was. The file is replaced whole or not at all.
// The file is read when the object is made and again before every write.
class IniFile
{
public:
    explicit IniFile(const QString &path);

    // The file used: the given path, or an existing file whose name differs only in letter case.
    const QString &path() const { return m_path; }

    QString readString(QStringView section, QStringView key, const QString &defaultValue = QString()) const;
    bool valueExists(QStringView section, QStringView key) const;
    bool sectionExists(QStringView section) const;

    // Sets the key, creating the file or section when needed. Throws vediv::EFileError with a
    // Portuguese message when the file cannot be read or written, or when the section, key or
    // value cannot be held on one INI line (a line break would add keys of its own).
    void writeString(const QString &section, const QString &key, const QString &value);

    // Reads the file again from disk.
    void reload();

    // The file exists but could not be read (it then reads as if every key were absent), and why,
    // in Portuguese.
    bool isUnreadable() const { return m_unreadable; }
    const QString &unreadableReason() const { return m_unreadableReason; }

private:
    struct Line
    {
        QByteArray content; // the line's bytes without its line break
        QByteArray ending;  // "\r\n", "\n", "\r" or empty on a last line without one
        QString text;       // content decoded
    };

    struct Found
    {
        qsizetype sectionLine = -1; // the section's header line
        qsizetype sectionEnd = -1;  // one past the section's last line
        qsizetype keyLine = -1;
        QString keyName; // the key as spelled in the file
        QString value;
    };

    Found find(QStringView section, QStringView key) const;
    QByteArray encode(const QString &text) const;
    void save() const;

    QString m_requestedPath;
    QString m_path;
    QList<Line> m_lines;
    bool m_utf8 = false;
    bool m_unreadable = false; // exists but could not be read
    QString m_unreadableReason;
    QByteArray m_lineEnding = QByteArrayLiteral("\r\n");
};

} // namespace vediv::db
