// gridmerk: converts text lists of positions into korvex chart files. Started
// in its start folder (korvex starts it in its application folder, naming
// its own window with "-near=", see rtl/NearWindow.h), where it keeps its
// option file "Gmk.pfg".

#include "converter/Apunit1.h"
#include "help/HelpProgram.h"
#include "platform/QtUi.h"
#include "platform/Ui.h"
#include "rtl/NearWindow.h"

#include <QApplication>
#include <new>
#include <optional>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::SetApplicationTitle("Position to KV Chart Convertor");
    QApplication::setApplicationName("Position to KV Chart Convertor");
    platform::QtUi dialogs;
    platform::setUi(&dialogs);
    help::StartHelpSystem({ argv, argv + argc });
    int exitCode = 0;
    // Every handler catches what it throws; memory that runs out where no
    // handler is (building the window) ends the run with a box that says
    // so, not with an abort.
    try {
        TForm1 form;
        std::optional<QRect> near;
        if (const auto korvex = rtl::FindNearWindow({ argv + 1, argv + argc }))
            near = QRect(korvex->left, korvex->top, korvex->width, korvex->height);
        form.PlaceOnScreen(near);
        form.show();
        exitCode = QApplication::exec();
    } catch (const std::bad_alloc& e) {
        platform::MessageError(platform::ErrorText(e));
        exitCode = 1;
    }
    help::StopHelpSystem();
    platform::setUi(nullptr);
    return exitCode;
}
