#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace vediv::testing {

// A GoogleTest name (letters, digits and '_') from a label or a value, so that a failing row reads
// "Failures/StatusTranslationTest.FirebirdFailuresArriveAsTheirKind/UniqueKey" instead of the row's bytes: words
// are joined capitalised, accents dropped, and a '_' kept between two numbers ("3.3.90.39" gives "3_3_90_39").
// Long labels are cut at 48 characters.
inline std::string testName(QStringView label)
{
    const QString plain = label.toString().normalized(QString::NormalizationForm_KD);
    std::string name;
    bool newWord = true;
    for (const QChar ch : plain) {
        const char16_t c = ch.unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool digit = c >= u'0' && c <= u'9';
        if (c == u'_' && !name.empty()) { // kept: "qalo_8" reads as it is written
            name += '_';
            newWord = false;
            continue;
        }
        if (!letter && !digit) {
            if (ch.isMark())
                continue; // the accent of a letter before it
            newWord = true;
            continue;
        }
        if (newWord && !name.empty() && digit && std::isdigit(static_cast<unsigned char>(name.back())))
            name += '_';
        name += static_cast<char>(newWord && c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c);
        newWord = false;
    }
    if (name.size() > 48)
        name.resize(48);
    return name.empty() ? std::string("Empty") : name;
}

inline std::string testName(const char *utf8)
{
    return testName(QString::fromUtf8(utf8));
}
inline std::string testName(const std::string &utf8)
{
    return testName(QString::fromStdString(utf8));
}
inline std::string testName(const char16_t *text)
{
    return testName(QStringView(text));
}
inline std::string testName(const QString &text)
{
    return testName(QStringView(text));
}

// The name generator of a table whose rows carry their own `name`.
struct CaseName
{
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case> &info) const
    {
        return testName(info.param.name);
    }
};

// The name generator of a table named by what `describe` says of each row (a label or a value).
template <typename Describe>
auto describedBy(Describe describe)
{
    return [describe](const auto &info) { return testName(describe(info.param)); };
}

// The same for tables of plain values, where two rows may read alike once cut down to a name (" abc " and "abc"):
// the row's number goes first, so names stay unique and in the table's order ("Row3_SantaBarbaraDOeste").
template <typename Describe>
auto numberedBy(Describe describe)
{
    return [describe](const auto &info) {
        return "Row" + std::to_string(info.index) + "_" + testName(describe(info.param));
    };
}

} // namespace vediv::testing
