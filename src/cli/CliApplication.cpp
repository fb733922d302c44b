/*
 * Drives the command-line tool in two parse passes. The first pass reads the global options and
 * finds the command by name in CommandTable. The second pass parses the whole line again with that
 * command's options, checks the argument count and applies any --ini override to the environment.
 * It then runs the command and maps usage errors, cancellation and thrown failures to exit codes.
 * The help texts are built from the same option objects and command descriptions that the parsers
 * use.
 */
#include "cli/CliApplication.h"

#include "cli/CliInvocation.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"
#include "cli/TerminationSignals.h"
#include "core/Cancellation.h"
#include "core/Exceptions.h"
#include "db/DatabaseCredentials.h"
#include "db/IniFile.h"
#include "db/SettingsPaths.h"
#include "errors/ConsoleMessage.h"
#include "errors/SupportContact.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <exception>

namespace vediv::cli {

namespace {

// Builds the text for a failure thrown by a command. The message builder gets a support contact
// and a list of secrets made of the default and the configured database user name and password.
QString failureMessage(std::exception_ptr failure, const db::PathEnvironment &environment)
{
    errors::TranslationSettings settings;
    const db::DatabaseCredentials credentials = db::DatabaseCredentials::fromEnvironment(environment);
    QStringList secrets{db::DatabaseCredentials::defaultUserName(), credentials.userName,
                        db::DatabaseCredentials::defaultPassword(), credentials.password};
    // The support contact comes from the program folder's settings file, but reading that file
    // must not throw while an error is already being reported.
    try {
        const db::IniFile qalo(db::SettingsPaths(environment).programFolderSettingsFile());
        settings.supportContact = errors::SupportContact::orDefault(
            qalo.readString(errors::SupportContact::settingSection(), errors::SupportContact::settingKey(), QString()));
    } catch (...) {
        // Any failure while reading the settings falls back to the built-in contact, so a broken
        // settings file still yields a message.
        settings.supportContact = errors::SupportContact::defaultContact();
    }
    return errors::consoleMessage(failure, settings, secrets);
}

} // namespace

namespace {

const QString programName = QStringLiteral("vediv-cli");

QCommandLineOption helpOption()
{
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Mostra esta ajuda."));
}

QCommandLineOption iniOption()
{
    return QCommandLineOption(
        QStringLiteral("ini"),
        QStringLiteral("Lê as configurações deste arquivo em vez do Qalo.ini que a instalação usaria."),
        QStringLiteral("ARQUIVO"));
}

QCommandLineOption versionOption()
{
    return QCommandLineOption(QStringLiteral("version"), QStringLiteral("Mostra a versão do programa."));
}

// Single-letter names take one dash and longer ones two, then the value name is appended. The help
// option gives "-h, --help" and the ini option gives "--ini ARQUIVO".
QString optionLabel(const QCommandLineOption &option)
{
    QStringList names;
    for (const QString &name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString label = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        label += QLatin1Char(' ') + option.valueName();
    return label;
}

// Two columns: the labels padded to a common width, then the descriptions.
QString table(const QList<QPair<QString, QString>> &rows)
{
    // The width is the longest label. With labels of 10 and 13 characters, each one is padded to
    // 16, so every description starts in the same column after the two-space indent.
    qsizetype width = 0;
    for (const auto &row : rows)
        width = qMax(width, row.first.size());
    QString out;
    for (const auto &row : rows)
        out += QStringLiteral("  ") + row.first.leftJustified(width + 3) + row.second + QLatin1Char('\n');
    return out;
}

// Required arguments appear bare and optional ones in brackets, each with a leading space: "
// CODIGO", or " [X]" when optional.
QString argumentsSynopsis(const CliCommand &command)
{
    QString out;
    for (const CliCommand::Argument &argument : command.arguments)
        out += QLatin1Char(' ')
               + (argument.optional ? QLatin1Char('[') + argument.name + QLatin1Char(']') : argument.name);
    return out;
}

QString mainHelp()
{
    QList<QPair<QString, QString>> options = {{optionLabel(helpOption()), helpOption().description()},
                                              {optionLabel(iniOption()), iniOption().description()},
                                              {optionLabel(versionOption()), versionOption().description()}};
    QList<QPair<QString, QString>> commands;
    for (const CliCommand &command : CommandTable::commands())
        commands.append({command.name + argumentsSynopsis(command), command.description});
    return QStringLiteral("Uso: %1 [--ini ARQUIVO] COMANDO [ARGUMENTOS]\n\n").arg(programName)
           + QStringLiteral("Ferramenta de linha de comando do VEDIV (arquivos do TCE-SP do sistema QALO).\n\n")
           + QStringLiteral("Opções:\n") + table(options) + QStringLiteral("\nComandos:\n") + table(commands)
           + QStringLiteral("\nUse \"%1 COMANDO --help\" para a ajuda de um comando.\n").arg(programName);
}

QString commandHelp(const CliCommand &command)
{
    QList<QPair<QString, QString>> arguments;
    for (const CliCommand::Argument &argument : command.arguments)
        arguments.append({argument.name, argument.description});
    QList<QPair<QString, QString>> options;
    for (const QCommandLineOption &option : command.options)
        options.append({optionLabel(option), option.description()});
    // --help and --ini are listed for every command because the second parse accepts them.
    // --version is not added to the second parse.
    options.append({optionLabel(helpOption()), helpOption().description()});
    options.append({optionLabel(iniOption()), iniOption().description()});

    QString out = QStringLiteral("Uso: %1 [--ini ARQUIVO] %2").arg(programName, command.name);
    if (!command.options.isEmpty())
        out += QStringLiteral(" [OPÇÕES]");
    out += argumentsSynopsis(command) + QStringLiteral("\n\n") + command.description + QLatin1Char('\n');
    if (!arguments.isEmpty())
        out += QStringLiteral("\nArgumentos:\n") + table(arguments);
    out += QStringLiteral("\nOpções:\n") + table(options);
    return out;
}

// Every usage error exits with ExitCode::Usage, which is distinct from ExitCode::Failure for a
// command that ran and failed.
int usageError(Console &console, const QString &message, const QString &helpHint)
{
    console.err(message + QLatin1Char('\n') + QStringLiteral("Use \"%1\" para ver o uso.\n").arg(helpHint));
    return ExitCode::Usage;
}

// Turns a parse failure into a Portuguese message, checking unknown options first because their
// names come from the parser directly.
QString parseErrorText(const QCommandLineParser &parser)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return QStringLiteral("Opção desconhecida: %1").arg(unknown.join(QStringLiteral(", ")));
    // The other failures are an option without its value, or with one it does not take; Qt words
    // them in English only, so they are recognised by their fixed form.
    static const QRegularExpression missing(QStringLiteral("^Missing value after '(.*)'\\.$"));
    static const QRegularExpression unexpected(QStringLiteral("^Unexpected value after '(.*)'\\.$"));
    const QString error = parser.errorText();
    // For example, "Missing value after '--mes'." becomes a message naming --mes. Any text
    // matching neither pattern is shown as Qt wrote it.
    if (const auto match = missing.match(error); match.hasMatch())
        return QStringLiteral("Falta o valor da opção %1.").arg(match.captured(1));
    if (const auto match = unexpected.match(error); match.hasMatch())
        return QStringLiteral("A opção %1 não aceita valor.").arg(match.captured(1));
    return QStringLiteral("Linha de comando inválida: %1").arg(error);
}

} // namespace

int CliApplication::run(const QStringList &arguments, Console &console, db::PathEnvironment environment)
{
    const QString mainHint = programName + QStringLiteral(" --help");

    // First pass: the global options and the command's name; everything after the name is the command's.
    QCommandLineParser global;
    // Options after the command's name become positional arguments here, so a command's own
    // options such as --mes do not fail this first pass as unknown.
    global.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    global.addOption(helpOption());
    global.addOption(iniOption());
    global.addOption(versionOption());
    // A failure here can only involve the global options written before the command name.
    if (!global.parse(arguments))
        return usageError(console, parseErrorText(global), mainHint);
    // --help and --version are honoured only without a command. With a command, --help is answered
    // by the second pass and --version is rejected there as unknown.
    if (global.positionalArguments().isEmpty()) {
        if (global.isSet(QStringLiteral("help"))) {
            console.out(mainHelp());
            return ExitCode::Success;
        }
        if (global.isSet(QStringLiteral("version"))) {
            console.out(programName + QLatin1Char(' ') + QStringLiteral(VEDIV_VERSION) + QLatin1Char('\n'));
            return ExitCode::Success;
        }
        return usageError(console, QStringLiteral("Informe um comando."), mainHint);
    }
    const QString name = global.positionalArguments().constFirst();
    const CliCommand *command = CommandTable::find(name);
    if (!command)
        return usageError(console, QStringLiteral("Comando desconhecido: %1").arg(name), mainHint);

    // Second pass: the whole line again, now knowing the command's own options.
    const QString commandHint = QStringLiteral("%1 %2 --help").arg(programName, command->name);
    // Default mode this time: options anywhere on the line are parsed, and the first positional
    // argument is the command's name again.
    QCommandLineParser parser;
    parser.addOption(helpOption());
    parser.addOption(iniOption());
    parser.addOptions(command->options);
    if (!parser.parse(arguments))
        return usageError(console, parseErrorText(parser), commandHint);
    if (parser.isSet(QStringLiteral("help"))) {
        console.out(commandHelp(*command));
        return ExitCode::Success;
    }
    // mid(1) drops the command's name, leaving only the command's own arguments.
    const QStringList commandArguments = parser.positionalArguments().mid(1);
    // For caminho, with one required argument, zero arguments fail as missing, and two fail as
    // extra with the surplus listed.
    qsizetype required = 0;
    for (const CliCommand::Argument &argument : command->arguments)
        required += argument.optional ? 0 : 1;
    if (commandArguments.size() < required)
        return usageError(console, QStringLiteral("Faltam argumentos para o comando %1.").arg(command->name),
                          commandHint);
    if (commandArguments.size() > command->arguments.size())
        return usageError(
            console,
            QStringLiteral("Argumentos a mais para o comando %1: %2")
                .arg(command->name, commandArguments.mid(command->arguments.size()).join(QLatin1Char(' '))),
            commandHint);

    // An --ini file that is missing, empty-named or unreadable ends with Failure rather than
    // Usage, and the message names the file as typed.
    if (parser.isSet(QStringLiteral("ini"))) {
        const QString file = parser.value(QStringLiteral("ini"));
        const QFileInfo info(file);
        if (file.isEmpty() || !info.isFile()) {
            console.err(QStringLiteral("Arquivo de configuração não encontrado: %1\n").arg(file));
            return ExitCode::Failure;
        }
        if (const db::IniFile ini(info.absoluteFilePath()); ini.isUnreadable()) {
            console.err(QStringLiteral("Não foi possível ler o arquivo de configuração \"%1\": %2. Verifique o "
                                       "arquivo e a permissão de leitura.\n")
                            .arg(file, ini.unreadableReason()));
            return ExitCode::Failure;
        }
        // The override is stored as an absolute path with native separators, so later reads of the
        // settings file do not depend on the working directory.
        environment.settingsFileOverride = QDir::toNativeSeparators(info.absoluteFilePath());
    }
    // Code below the command (connections, later) reads the same settings file.
    db::PathEnvironment::setCurrent(environment);

    // A failure while a termination signal is being obeyed is that stop (a cancelled database
    // call), not a fault to report.
    const auto stopped = [&console] {
        console.err(QStringLiteral("Execução interrompida; nenhum arquivo foi gravado.\n"));
        return TerminationSignals::exitCode();
    };
    // The invocation holds references to the parser and console, which stay valid for the whole
    // call.
    try {
        return command->run(CliInvocation{parser, commandArguments, environment, console});
    } catch (const OperationCancelled &) {
        return stopped();
    } catch (...) {
        // Any other exception thrown after a stop was requested is treated as part of that stop,
        // not reported as a fault.
        if (Cancellation::requested())
            return stopped();
        // The message the window's error handler would show, so that a script sees what a clerk sees.
        console.err(failureMessage(std::current_exception(), environment));
    }
    // Reached only after a reported exception, since every other path returns inside the try.
    return ExitCode::Failure;
}

} // namespace vediv::cli
