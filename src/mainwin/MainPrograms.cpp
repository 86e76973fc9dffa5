// The main window's printing, clipboard, help and information commands, and
// the commands that start the sibling programs and gridmerk.

#include "mainwin/MainPrograms.h"
#include "mainwin/Main.h"

#include "chartwin/Childwin.h"
#include "chartwin/ViewList.h"
#include "dialogs/Cviewer.h"
#include "nav/NavState.h"
#include "platform/Guarded.h"
#include "platform/QtText.h"
#include "platform/QtUi.h"
#include "platform/QtWindowFrame.h"
#include "platform/QtWindowState.h"
#include "rtl/NameText.h"
#include "rtl/NearWindow.h"
#include "rtl/Paths.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace mainwin
{

namespace
{

// Function-local static, built on the first call; while it holds a starter, StartProcess and
// OpenWithDesktop hand their work to it instead of QProcess.
ProcessStarter& Starter()
{
    static ProcessStarter starter;
    return starter;
}

// Set by SetPrinter; Printer() prefers it to any other printer while it is not null.
QPrinter* chosenPrinter = nullptr;

// True only for an existing regular file with execute permission; a folder or a missing path gives
// false.
bool IsProgramFile(const std::string& path)
{
    const QFileInfo file(qname(path));
    return file.isFile() && file.isExecutable();
}

// The desktop's opener starts the program set for the file's type and ends
// with a failure code when there is none; korvex goes on meanwhile and
// says so when it has ended. The viewer it starts is left running when
// korvex ends.
void OpenWithDesktop(const std::string& path)
{
    const char* const opener = "xdg-open";
    if (Starter()) {
        if (!Starter()(opener, { path }, {}))
            platform::ShowMessage(NoViewerMessage(path));
        return;
    }
    // The process is freed by deleteLater, either once it has finished or when it failed to start.
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // With input from the null device the opener cannot wait on korvex's own input; its output
    // goes to korvex's channels.
    process->setStandardInputFile(QProcess::nullDevice());
    // The handlers run later from the event loop, outside any command, so the message is shown
    // through platform::guarded.
    auto failed = [path] { platform::guarded([&] { platform::ShowMessage(NoViewerMessage(path)); }); };
    QObject::connect(
        process, &QProcess::finished, process, [process, failed](int code, QProcess::ExitStatus status) {
            process->deleteLater();
            // A crash counts as a failure, and so does a normal exit with a non-zero code, e.g. 3.
            if (status != QProcess::NormalExit || code != 0)
                failed();
        });
    QObject::connect(
        process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
            // Only a failure to start frees the process and reports here; other errors are left to
            // the finished handler.
            if (error != QProcess::FailedToStart)
                return;
            process->deleteLater();
            failed();
        });
    process->start(opener, { qname(path) });
}

} // namespace

void SetProcessStarter(ProcessStarter starter)
{
    Starter() = std::move(starter);
}

bool StartProcess(
    const std::string& program, const std::vector<std::string>& arguments, const std::string& workingFolder)
{
    // startDetached leaves the program running on its own; false means it could not be started. An
    // empty working folder leaves the current folder of korvex in force.
    if (Starter())
        return Starter()(program, arguments, workingFolder);
    QStringList list;
    for (const std::string& argument : arguments)
        list << qname(argument);
    return QProcess::startDetached(qname(program), list, qname(workingFolder));
}

// A name containing '/' is taken as a path as it stands. Otherwise the application's folder is
// searched first, then `folder`, and empty places are skipped. When neither holds an executable
// file, the bare name is returned and the system searches for it when it is started.
std::string FindProgram(const std::string& name, const std::string& folder)
{
    if (name.find('/') != std::string::npos)
        return name;
    for (const std::string& place : { osname(QCoreApplication::applicationDirPath()), folder }) {
        if (place.empty())
            continue;
        const std::string path = rtl::OpenPath(rtl::JoinPath(place, name));
        if (IsProgramFile(path))
            return path;
    }
    return name;
}

std::string NoViewerMessage(const std::string& path)
{
    return "Application Not Available !\nNo viewer could open " + rtl::ShownName(path)
        + ".\nA viewer program can be set in Options > Preferences, page Log: Choose Text Log Viewer.";
}

void OpenInTextViewer(const std::string& configured, const std::string& path)
{
    std::string program = configured;
    // Without a configured viewer, Tracklook.exe is used if it is found as an executable file;
    // otherwise the desktop's opener takes the file.
    if (program.empty()) {
        program = FindProgram("Tracklook.exe", osname(QDir::currentPath()));
        if (!IsProgramFile(program)) {
            OpenWithDesktop(path);
            return;
        }
    } else {
        // A configured viewer is started even when it is not found as a file, so a bare name can
        // still be found by the system.
        program = FindProgram(program, osname(QDir::currentPath()));
    }
    if (!StartProcess(program, { path }, {}))
        platform::ShowMessage(NoViewerMessage(path));
}

// The order is the chosen printer, then the installed Qt UI's printer, then a high-resolution
// printer of its own, made on first need and kept for the run.
QPrinter& Printer()
{
    if (chosenPrinter)
        return *chosenPrinter;
    if (auto* qt = dynamic_cast<platform::QtUi*>(platform::installedUi()))
        return qt->printer();
    static std::unique_ptr<QPrinter> own;
    if (!own)
        own = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *own;
}

void SetPrinter(QPrinter* printer)
{
    chosenPrinter = printer;
}

// The image is scaled to fit the page viewport with its aspect ratio kept and is placed at the top
// left. For example, an 800x600 image on a 4800x7000 viewport is drawn at 4800x3600.
void PrintImageToFit(QPrinter& printer, const QImage& image)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("The printer cannot be opened");
    const QRect page = painter.viewport();
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(page.topLeft(), size), image);
    painter.end();
}

} // namespace mainwin

namespace
{

const char* const kNotAvailable = "Application Not Available !";
const char* const kViewerNotAvailable = "Application Not Available";

// The image of a chart view as it is shown: its tool bar and the visible
// part of its bitmap.
QImage WindowImage(TMDIChild& view)
{
    // grab renders the form with its children, as they are shown.
    return view.Form->grab().toImage();
}

// Starts a program; `inAppFolder` runs it with the application folder as
// its current folder, which must exist.
void StartProgram(const std::string& name, const std::vector<std::string>& arguments, bool inAppFolder,
    const char* failureText)
{
    // An empty folder makes the program run in the current folder of korvex.
    std::string folder;
    if (inAppFolder) {
        // This is checked before starting, and the error is thrown to the caller.
        if (!rtl::FolderExists(AppFolder))
            throw std::runtime_error("Cannot change to the folder " + rtl::ShownName(AppFolder));
        folder = AppFolder;
    }
    const std::string lookIn = inAppFolder ? AppFolder : osname(QDir::currentPath());
    if (!mainwin::StartProcess(mainwin::FindProgram(name, lookIn), arguments, folder))
        platform::ShowMessage(failureText);
}

} // namespace

void TMainForm::Print1Click()
{
    TMDIChild* view = chartwin::View(0);
    if (!view)
        return;
    // A cancelled print dialog prints nothing.
    if (!platform::ui().printDialog())
        return;
    mainwin::PrintImageToFit(mainwin::Printer(), WindowImage(*view));
}

void TMainForm::PrinterSetUp1Click()
{
    // The page setup edits the same printer that Print1Click prints on.
    QPageSetupDialog dialog(&mainwin::Printer(), this);
    platform::ui().showModal(dialog);
}

void TMainForm::CopyViewClick()
{
    TMDIChild* view = chartwin::View(0);
    if (!view)
        return;
    QGuiApplication::clipboard()->setImage(WindowImage(*view));
}

void TMainForm::Contents1Click()
{
    ShowHelpContext(1);
}

void TMainForm::KVHelp1Click()
{
    ShowHelpContext(1);
}

void TMainForm::ChartletViewer1Click()
{
    if (Cviewer)
        platform::ShowRestored(*Cviewer);
}

void TMainForm::TidalAtlasEditor1Click()
{
    StartProgram("Ebbtab4", {}, true, kNotAvailable);
}

void TMainForm::WaypointEditor1Click()
{
    // gridmerk opens over this window, on the screen the user works on.
    const std::optional<platform::WindowFrame> framed = platform::FramedWindow(this);
    // When no window frame is available, Qt's frame geometry of this window is used.
    const QRect here = framed ? framed->frame : frameGeometry();
    StartProgram("gridmerk", { rtl::NearWindowArgument({ here.x(), here.y(), here.width(), here.height() }) },
        true, kNotAvailable);
}

void TMainForm::GPSfileconvertor1Click()
{
    StartProgram("Wptdump", {}, true, kNotAvailable);
}

void TMainForm::AISDatabaseViewer1Click()
{
    // The viewer finds the AIS database in the folder it is given.
    StartProgram("Targetbook.exe", { AppFolder }, false, kViewerNotAvailable);
}

void TMainForm::ReleaseNotes1Click()
{
    mainwin::OpenInTextViewer(BrowserPath, AppFile("Release 500.txt"));
}
