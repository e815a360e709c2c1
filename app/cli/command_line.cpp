/*
 * Turns the program's arguments into one Arguments record and runs what it names: the window on a
 * folder, or one of the commands that need no display. parse reads argv once, collecting options
 * and positional words, then checks how they combine and ends with help, version or a refusal,
 * status 2 for any misuse. runProgram opens a named folder before anything else, so a folder that
 * cannot be opened ends every command with status 2. It then hands the folder to the window or to
 * the command's run function. Only the window builds a QApplication, with a handler for fatal Qt
 * messages in place while the platform starts.
 */
#include "app/cli/command_line.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <variant>
#include <unistd.h>

#include "app/clock.h"
#include "app/cli/commands.h"
#include "app/cli/console.h"
#include "app/german.h"
#include "app/window/main_window.h"
#include "app/start_folder.h"
#include "app/cli/messages.h"
#include "app/text_codec.h"
#include "catalog/base/keys.h"
#include "catalog/base/errors.h"
#include "app/window/tform1.h"

namespace app {
namespace {

// What parse fills in. The defaults mean the window, with no folder, year or files. Parse refuses
// any field set for a command that does not use it, so each run function gets only values that
// mean something to it.
struct Arguments {
  // The last command option seen is kept here, but parse counts command options and refuses more
  // than one.
  enum class Command { Window, Check, Rebuild, Lookup, Case, Import, Compare } command = Command::Window;
  QByteArray folder;  // as the shell passed it: any bytes a file name may hold
  std::optional<QString> year;
  bool allYears = false;
  bool force = false;
  QStringList codes;
  QByteArray caseFile;   // --case: made absolute; empty for standard input
  QString caseFileShown; // as named
  QString importYear;
  // Indexed as annexIndexOf returns: 0 for --anlage2 through 3 for --anlage6.
  std::array<QByteArray, 4> annexFiles;  // Anlage 2, 4, 5, 6, made absolute
  QStringList compareYears;              // old, new
  std::optional<QString> kind;
  QByteArray workbook;  // --xlsx, made absolute
  QByteArray volumes;   // --volumes, made absolute
  QByteArray joinList;  // --join-list, made absolute
};

// A file named relative to where the program was started, named so that
// its messages show where it is.
QByteArray absolutePath(const QByteArray& path) {
  // An absolute path passes unchanged. Started in /home/u, "data/a.txt" becomes
  // "/home/u/data/a.txt". ".." is left as it is. The current path goes through encodeName so its
  // bytes are joined to the file system's bytes.
  if (path.startsWith('/')) return path;
  return QFile::encodeName(QDir::currentPath()) + '/' + path;
}

// Returns -1 for any other name, which is how parse tells the annex options from the rest.
int annexIndexOf(const QByteArray& option) {
  static const std::array<QByteArray, 4> kOptions = {"--anlage2", "--anlage4", "--anlage5", "--anlage6"};
  const auto found = std::find(kOptions.begin(), kOptions.end(), option);
  return found == kOptions.end() ? -1 : static_cast<int>(found - kOptions.begin());
}

// Prints on standard error and hands the status back, so a refusal fits in one return statement.
int fail(const QString& message, int status) {
  printError(message);
  return status;
}

// Only ASCII digits count: "2026" passes, "26", "20266" and "2O26" do not.
bool isFourDigits(const QString& text) {
  return text.size() == 4 && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Parses into arguments, or returns the exit status to end with. Options
// may come anywhere; "--" ends them; "--year=2026" and "--year 2026" alike.
std::variant<Arguments, int> parse(int argc, char** argv) {
  Arguments arguments;
  int commands = 0;
  bool yearSet = false, help = false, version = false, folderSet = false;
  // Positional words are only judged after the loop, since what they mean depends on the command.
  std::vector<QByteArray> positional;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const QByteArray argument(argv[i]);
    // A lone "-" is positional, because the case command reads it as standard input. After "--",
    // every word is positional, even one that starts with "-".
    if (optionsEnded || !argument.startsWith('-') || argument == "-") {
      positional.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    // name is the part before "=", so "--year=2026" and "--year" reach the same branch. "--year="
    // gives an empty value, not a missing one, and the empty year then fails the four-digit check.
    const qsizetype equals = argument.indexOf('=');
    const QByteArray name = equals == -1 ? argument : argument.left(equals);
    const QString shownName = QString::fromLocal8Bit(name);
    if (name == "--check" || name == "--rebuild" || name == "--lookup" || name == "--case" || name == "--all-years" ||
        name == "-h" || name == "--help" || name == "-v" || name == "--version" || name == "--force") {
      // These options take no value, so "--check=x" is refused rather than ignored.
      if (equals != -1) return fail(messages::unexpectedValue(shownName), 2);
      if (name == "--check") arguments.command = Arguments::Command::Check;
      if (name == "--rebuild") arguments.command = Arguments::Command::Rebuild;
      if (name == "--lookup") arguments.command = Arguments::Command::Lookup;
      if (name == "--case") arguments.command = Arguments::Command::Case;
      // Only these four are counted here. --compare and --import count in their own branches, so
      // commands covers every command option.
      if (name == "--check" || name == "--rebuild" || name == "--lookup" || name == "--case") ++commands;
      if (name == "--all-years") arguments.allYears = true;
      if (name == "--force") arguments.force = true;
      if (name == "-h" || name == "--help") help = true;
      if (name == "-v" || name == "--version") version = true;
    } else if (name == "--compare") {
      arguments.command = Arguments::Command::Compare;
      ++commands;
      if (equals != -1) arguments.compareYears << QString::fromLocal8Bit(argument.mid(equals + 1));
      // A year glued on with "=" comes first, then the following words until two are held or a
      // word starts with "-". "--compare 2025 2026" and "--compare=2025 2026" both fill two years.
      // "--compare 2025 --check" stops at --check and is refused. A third year word after them
      // stays positional.
      while (arguments.compareYears.size() < 2 && i + 1 < argc && argv[i + 1][0] != '-')
        arguments.compareYears << QString::fromLocal8Bit(argv[++i]);
      if (arguments.compareYears.size() < 2) return fail(messages::compareNeedsTwoYears(), 2);
    } else if (name == "--folder" || name == "--year" || name == "--import" || name == "--kind" || name == "--xlsx" ||
               name == "--volumes" || name == "--join-list" || annexIndexOf(name) >= 0) {
      std::optional<QByteArray> given;
      if (equals != -1) {
        given = argument.mid(equals + 1);
      } else if (i + 1 < argc) {
        given = QByteArray(argv[++i]);
      }
      if (!given) return fail(messages::missingValue(shownName), 2);
      if (name == "--folder") {
        arguments.folder = *given;
        folderSet = true;
      } else if (name == "--import") {
        arguments.command = Arguments::Command::Import;
        arguments.importYear = QString::fromLocal8Bit(*given);
        ++commands;
      } else if (name == "--kind") {
        arguments.kind = QString::fromLocal8Bit(*given);
      } else if (name == "--xlsx") {
        arguments.workbook = absolutePath(*given);
      } else if (name == "--volumes") {
        arguments.volumes = absolutePath(*given);
      } else if (name == "--join-list") {
        arguments.joinList = absolutePath(*given);
      } else if (const int annex = annexIndexOf(name); annex >= 0) {
        arguments.annexFiles[static_cast<std::size_t>(annex)] = absolutePath(*given);
      } else {
        arguments.year = QString::fromLocal8Bit(*given);
        yearSet = true;
      }
    } else {
      // Any other word starting with "-" is refused, including combined short flags such as "-hv".
      return fail(messages::unknownOption(QString::fromLocal8Bit(argument)), 2);
    }
  }
  // Help and version are answered only after the whole line has been read, so a malformed option
  // anywhere still refuses first. Help wins over version, and either one ends with 0 before any
  // rule about combinations is checked.
  if (help) {
    printLine(messages::help());
    return 0;
  }
  if (version) {
    printLine(messages::version());
    return 0;
  }
  // The rules are checked in order and only the first broken one is reported. "--check --year x"
  // therefore reports a misplaced year, not a bad one.
  if (commands > 1) return fail(messages::oneCommandOnly(), 2);
  if (yearSet && arguments.command != Arguments::Command::Lookup && arguments.command != Arguments::Command::Case)
    return fail(messages::yearOnlyWithLookupOrCase(), 2);
  if (arguments.allYears && arguments.command != Arguments::Command::Lookup)
    return fail(messages::allYearsOnlyWithLookup(), 2);
  if (yearSet && arguments.allYears) return fail(messages::yearOrAllYears(), 2);
  if (arguments.force && arguments.command != Arguments::Command::Rebuild) return fail(messages::forceOnlyWithRebuild(), 2);
  if (yearSet && !isFourDigits(*arguments.year)) return fail(messages::badYear(*arguments.year), 2);
  const bool anyAnnex = std::any_of(arguments.annexFiles.begin(), arguments.annexFiles.end(),
                                    [](const QByteArray& file) { return !file.isEmpty(); });
  // An import needs all four annex files, and the first missing one in annex order is named. Annex
  // files or a join list with any other command are refused.
  if (arguments.command == Arguments::Command::Import) {
    if (!isFourDigits(arguments.importYear)) return fail(messages::badImportYear(arguments.importYear), 2);
    static const std::array<const char*, 4> kOptions = {"--anlage2", "--anlage4", "--anlage5", "--anlage6"};
    for (std::size_t a = 0; a < kOptions.size(); ++a)
      if (arguments.annexFiles[a].isEmpty()) return fail(messages::importNeedsAnnex(QLatin1String(kOptions[a])), 2);
  } else if (anyAnnex) {
    return fail(messages::annexOnlyWithImport(), 2);
  } else if (!arguments.joinList.isEmpty()) {
    return fail(messages::onlyWithImport(QStringLiteral("--join-list")), 2);
  }
  if (arguments.command == Arguments::Command::Compare) {
    for (const QString& year : arguments.compareYears)
      if (!isFourDigits(year)) return fail(messages::badCompareYear(year), 2);
    // A kind is checked only with --compare, as Windows-1252 bytes, the form the catalog's text
    // takes.
    if (arguments.kind && !catalog::isKindCode(toCp1252(*arguments.kind)))
      return fail(messages::badKind(*arguments.kind), 2);
  } else {
    if (arguments.kind) return fail(messages::onlyWithCompare(QStringLiteral("--kind")), 2);
    if (!arguments.workbook.isEmpty()) return fail(messages::onlyWithCompare(QStringLiteral("--xlsx")), 2);
    if (!arguments.volumes.isEmpty()) return fail(messages::onlyWithCompare(QStringLiteral("--volumes")), 2);
  }
  // With --lookup, every positional word is a code. No code at all is refused here, before any
  // catalog is read.
  if (arguments.command == Arguments::Command::Lookup) {
    for (const QByteArray& code : positional) arguments.codes << QString::fromLocal8Bit(code);
    if (arguments.codes.isEmpty()) return fail(messages::lookupNeedsCode(), 2);
  } else if (arguments.command == Arguments::Command::Case) {
    // One case list, "-" or none for standard input; the folder only by --folder.
    if (positional.size() > 1) {
      QStringList shown;
      for (const QByteArray& extra : positional) shown << QFile::decodeName(extra);
      return fail(messages::tooManyArguments(shown.join(QLatin1Char(' '))), 2);
    }
    // "-", or no word at all, leaves caseFile empty, which the case command reads as standard
    // input.
    if (!positional.empty() && positional.front() != "-") {
      arguments.caseFile = absolutePath(positional.front());
      arguments.caseFileShown = QFile::decodeName(positional.front());
    }
  } else {
    // For the other commands, one positional word names the folder, but not together with
    // --folder: "--folder a b" is refused.
    if (positional.size() > 1 || (positional.size() == 1 && folderSet)) {
      QStringList shown;
      for (const QByteArray& extra : positional) shown << QFile::decodeName(extra);
      return fail(messages::tooManyArguments(shown.join(QLatin1Char(' '))), 2);
    }
    if (!positional.empty()) arguments.folder = positional.front();
  }
  return arguments;
}

// Any one of the three variables being non-empty is enough. Naming a platform in QT_QPA_PLATFORM
// counts as having a display.
bool hasDisplay() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Qt ends the program with its own English words when the display it is
// given does not answer (a stale DISPLAY after a closed session); while the
// application starts, that end is the program's own German one.
void displayUnusableEnds(QtMsgType type, const QMessageLogContext&, const QString&) {
  // Only fatal messages are acted on. While this handler is installed, every other message is
  // dropped.
  if (type != QtFatalMsg) return;
  // The display named in the message is taken in this order: Wayland first, then X, then the
  // platform variable.
  QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
  if (display.isEmpty()) display = qEnvironmentVariable("DISPLAY");
  if (display.isEmpty()) display = qEnvironmentVariable("QT_QPA_PLATFORM");
  printError(messages::displayUnusable(display));
  // _Exit ends the program at once, with status 1, without running destructors or exit handlers.
  // The handler never returns to Qt's own fatal ending.
  std::_Exit(1);
}

// The folder named, else where a start without one goes (app/start_folder.h).
int runWindow(int argc, char** argv, const std::optional<catalog::CatalogFolder>& named) {
  // No display ends with 1, not 2, because the arguments themselves were valid.
  if (!hasDisplay()) return fail(messages::noDisplay(), 1);
  // The handler covers only the QApplication constructor, where the platform is connected. The
  // previous handler is restored right after, so later messages go their usual way.
  const QtMessageHandler before = qInstallMessageHandler(displayUnusableEnds);
  QApplication application(argc, argv);
  qInstallMessageHandler(before);
  QApplication::setApplicationName(QStringLiteral("Tarvelo"));
  // No display name: the platform would add it to every window title
  // ("Tarvelo – katalog — Tarvelo"); message boxes take the name instead.
  QApplication::setApplicationVersion(QStringLiteral(TARVELO_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("tarvelo"));
  installGermanTranslations(application);
  // With no folder named, a start folder that cannot be opened is ignored by the empty catch, and
  // the default folder stays.
  catalog::CatalogFolder folder = named.value_or(catalog::CatalogFolder());
  // Started from the desktop menu, the current directory is the home folder.
  if (!named) {
    if (const auto start = startFolder(currentFolder())) {
      // A folder that cannot be opened leaves the start as it would be.
      try {
        folder = catalog::CatalogFolder::open(start->toStdString());
      } catch (const catalog::Error&) {
      }
    }
  }
  MainWindow window(folder);
  window.show();
  // The event loop's exit status becomes the program's.
  return QApplication::exec();
}

}  // namespace

int runProgram(int argc, char** argv) {
  const auto parsed = parse(argc, argv);
  // parse returns either the arguments or a status to end with. A status, including 0 after help
  // or version, ends the program here.
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  const Arguments& arguments = std::get<Arguments>(parsed);
  // Every rule about "the current directory" holds for the folder named.
  std::optional<catalog::CatalogFolder> named;
  // An empty folder means none was named, and the default CatalogFolder is used.
  if (!arguments.folder.isEmpty()) {
    int error = 0;
    // tryOpen reports failure through the error out-parameter, not an exception. reasonOf turns
    // that code into the text of the refusal.
    named = catalog::CatalogFolder::tryOpen(arguments.folder.toStdString(), error);
    if (!named)
      return fail(messages::folderCannotBeOpened(QFile::decodeName(arguments.folder), app::toQString(catalog::reasonOf(error))),
                  2);
  }
  const catalog::CatalogFolder folder = named.value_or(catalog::CatalogFolder());
  switch (arguments.command) {
    // Only the window gets the optional, so it can tell "no folder named" from a default folder.
    // It also gets argc and argv for QApplication.
    case Arguments::Command::Window: return runWindow(argc, argv, named);
    case Arguments::Command::Check: return runCheck(folder);
    case Arguments::Command::Rebuild: return runRebuild(folder, arguments.force);
    case Arguments::Command::Lookup:
      return runLookup(folder, arguments.codes, {arguments.allYears, arguments.year});
    case Arguments::Command::Case:
      return runCase(folder, arguments.caseFile, arguments.caseFileShown, arguments.year);
    case Arguments::Command::Import:
      return runImport(folder, arguments.importYear, arguments.annexFiles, arguments.joinList);
    case Arguments::Command::Compare:
      // Parse refused fewer than two years for --compare, so both indices exist.
      return runCompare(folder, arguments.compareYears[0], arguments.compareYears[1], arguments.kind,
                        QFile::decodeName(arguments.workbook), QFile::decodeName(arguments.volumes));
  }
  // Reached only for a command value outside the enum.
  return 2;
}

}  // namespace app
