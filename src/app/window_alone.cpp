/*
 * Builds the QApplication under a handler that holds Qt's messages, then restores the previous
 * handler and replays them; a fatal message during startup ends the process with the refusal's
 * status.
 */
#include "app/window_alone.h"

#include <QApplication>

#include <cstdlib>
#include <vector>

namespace kandelo::app {

namespace {

struct HeldMessage {
    QtMsgType type;
    QString text;
};

std::vector<HeldMessage> held;
std::function<int()> refusal;

void holdWhileStarting(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtFatalMsg)
        std::_Exit(refusal()); // no platform could be started: nothing else is left to do
    held.push_back({type, text});
}

} // namespace

std::unique_ptr<QApplication> windowApplication(int& argc, char** argv, std::function<int()> refuse)
{
    refusal = std::move(refuse);
    const QtMessageHandler previous = qInstallMessageHandler(holdWhileStarting);
    auto application = std::make_unique<QApplication>(argc, argv);
    // Restored before the replay, so the held messages reach the previous handler instead of being
    // held again.
    qInstallMessageHandler(previous);
    for (const HeldMessage& message : held)
        qt_message_output(message.type, QMessageLogContext(), message.text);
    held.clear();
    return application;
}

} // namespace kandelo::app
