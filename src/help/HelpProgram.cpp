/*
 * Starts and stops the help system around an application's run. StartHelpSystem installs the
 * built-in viewer, loads the help module, initialises help with the program path and temp folder,
 * and installs one F1Filter on the application. StopHelpSystem undoes these in reverse order,
 * closing help windows first.
 */
#include "help/HelpProgram.h"

#include "help/ContextHelp.h"
#include "help/HelpApi.h"
#include "help/HelpDebug.h"
#include "help/HelpKeys.h"
#include "help/HelpViewer.h"
#include "platform/QtText.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <cstdlib>

namespace help
{

namespace
{

// A guarded pointer, so it reads null once the filter is deleted, including when its parent
// application deletes it.
QPointer<F1Filter>& Filter()
{
    static QPointer<F1Filter> filter;
    return filter;
}

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable reads as empty.
    return value ? value : "";
}

} // namespace

// Keeps the remaining arguments in their original order.
std::vector<std::string> ArgumentsWithoutDebugSwitches(const std::vector<std::string>& args)
{
    std::vector<std::string> kept;
    for (const std::string& arg : args)
        if (!IsDebugSwitch(arg))
            kept.push_back(arg);
    return kept;
}

void StartHelpSystem(const std::vector<std::string>& args)
{
    InstallHelpViewer();
    LoadHtmlHelp();
    // Without an application object the program path falls back to the first argument, or to empty
    // when there are no arguments.
    const std::string module = QCoreApplication::instance()
        ? osname(QCoreApplication::applicationFilePath())
        : (args.empty() ? std::string() : args.front());
    HelpFuncsInit(module, args, HelpFolders { Env("TMPDIR"), std::string(), std::string() });
    // Installed at most once; the filter is a child of the application, which then owns it.
    if (QCoreApplication::instance() && !Filter()) {
        Filter() = new F1Filter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(Filter());
    }
}

void StopHelpSystem()
{
    HelpCloseAll();
    if (Filter()) {
        // Filter is non-null only while its parent application exists, so the instance is there
        // here.
        QCoreApplication::instance()->removeEventFilter(Filter());
        delete Filter();
    }
    HelpFuncsDone();
    UnloadHtmlHelp();
}

int ShowHelpFile(const std::string& helpFile)
{
    // Kind 0 with no topic or window, so the path is the trimmed file name alone; any failure is
    // shown before the code is returned.
    const int code = HelpDisplayTopic(helpFile, std::string(), std::string(), 0);
    HelpShowError(code);
    return code;
}

} // namespace help
