#pragma once

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <qpa/qplatformnativeinterface.h>

// The offscreen platform, on which the tests run, set as a test needs it:
// its screens, and whether what the window system does (activating a window,
// moving it) arrives at once rather than at the next turn of the event loop.

struct OffscreenScreen {
    QString name;
    int x = 0, y = 0, width = 1366, height = 768;
    int dpi = 96; // 144 is Windows' 150 %
};
Q_DECLARE_METATYPE(OffscreenScreen)

// False where the tests do not run offscreen.
[[nodiscard]] inline bool configureOffscreen(const QList<OffscreenScreen>& screens, bool synchronous = false)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    using SetConfiguration = void (*)(const QJsonObject&, QPlatformNativeInterface*);
    const auto set = native && QGuiApplication::platformName() == u"offscreen"
        ? reinterpret_cast<SetConfiguration>(native->nativeResourceForIntegration("setConfiguration"))
        : nullptr;
    if (!set)
        return false;
    QJsonArray list;
    for (const OffscreenScreen& screen : screens)
        list.append(QJsonObject{{"name", screen.name}, {"x", screen.x}, {"y", screen.y}, {"width", screen.width},
            {"height", screen.height}, {"logicalDpi", screen.dpi}, {"logicalBaseDpi", 96}, {"dpr", 1.0}});
    set(QJsonObject{{"synchronousWindowSystemEvents", synchronous}, {"windowFrameMargins", true}, {"screens", list}},
        native);
    // The screens as they now are, before anything is placed on them.
    QCoreApplication::processEvents();
    return true;
}
