// Wrenfield: a development environment for SCI0 adventure games.
#include <QApplication>
#include <QGuiApplication>

#include "app/shell/Application.h"

int main(int argc, char** argv) {
    // The organization and application names set below are what Qt uses to locate per-user
    // settings.
    QApplication qtApp(argc, argv);
    QApplication::setOrganizationName("Larkmoors");
    QApplication::setApplicationName("Wrenpaintbox");
    QApplication::setApplicationDisplayName("Wrenfield");
    QApplication::setApplicationVersion(WRENFIELD_VERSION);

    QStringList args = QApplication::arguments();
    // The first argument is the program itself, so only the user's arguments reach Start.
    args.removeFirst();
    // Shift is read once, before the event loop starts.
    bool shiftHeld = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);

    wf::app::Application app;
    // A failed start exits with 1 without entering the event loop.
    if (!app.Start(args, shiftHeld)) return 1;
    int rc = qtApp.exec();
    app.Shutdown();
    return rc;
}
