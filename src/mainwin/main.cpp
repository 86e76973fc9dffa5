// korvex: chart plotter and navigation program. Started in its application
// folder; an optional argument names the configuration file in that folder.
// "/debug" or "-debug" (any case) switches the help system's debug log on
// and is never taken for the configuration file.

#include "mainwin/ProgramForms.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // What is left of the command line once Qt has taken its own options.
    return RunProgram({ argv, argv + argc });
}
