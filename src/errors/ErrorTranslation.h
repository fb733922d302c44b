#pragma once

#include "core/ICommandHost.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vediv::errors {

// The failure kinds the handler tells apart, a subclass counting as its base class.
enum class FailureKind {
    InterBase,       // EIBInterBaseError: the client reported a status code
    FDException,     // EFDException: connection and query layer
    DatabaseError,   // EDatabaseError: dataset and field layer
    ConvertError,    // EConvertError: typed text that is not a number or a date
    AccessViolation, // EAccessViolation
    Other,           // every other failure
};

// What the handler needs of a failure: its kind, the Firebird status code (0 when it has none)
// and its text M.
struct Failure
{
    FailureKind kind = FailureKind::Other;
    long statusCode = 0;
    QString text;
};

// One modal message box with a single OK button.
struct ErrorBox
{
    QString text;
    QString caption;
    MessageIcon icon = MessageIcon::Information;

    bool operator==(const ErrorBox &) const = default;
};

// How the data module's connection is reopened after the message.
enum class Reconnection {
    None,
    // EFDException: tag 1, close, open.
    Variant1,
    // EDatabaseError: the parameter box, then tag 1, close, open.
    Variant2,
    // Any other failure: the parameter box, then tag 1, close, tag 33, open.
    Variant3,
};

struct Translation
{
    QList<ErrorBox> boxes;
    Reconnection reconnection = Reconnection::None;
    // The rule that answered ("IB", "A0" to "A23", "B1" to "B4", "Convert", "AV"), for tests and
    // diagnostics; not part of what the clerk sees, so equality leaves it out.
    const char *step = "";

    bool operator==(const Translation &other) const
    {
        return boxes == other.boxes && reconnection == other.reconnection;
    }
};

struct TranslationSettings
{
    // Follows "contate" in the message of a corrupt database.
    QString supportContact;
    // Only then is an invalid memory access shown.
    bool debuggerAttached = false;
};

// The messages for a failure, as the application's handler shows them, and the reconnection it
// asks for. A pure function: any text, of any length or content, gives an answer; pieces that a
// text lacks come out empty or shortened.
Translation translateFailure(const Failure &failure, const TranslationSettings &settings);

// The box that shows the connection's parameter list before a reconnection: every occurrence of
// each secret (the user name, then the password; the suite's and those in use) replaced by eleven
// asterisks.
ErrorBox parameterListBox(const QString &parameterListText, const QStringList &secrets);
QString maskSecrets(QString text, const QStringList &secrets);

// The caption of every box unless a structure message says otherwise.
QString defaultCaption();   // "Atenção"
QString structureCaption(); // "ERRO DE ESTRUTURA"

} // namespace vediv::errors
