#pragma once

#include "files/messages.h"
#include "interval/interval_data.h"
#include "interval/reader.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QThread;
class QTimer;

// An interval file read on a thread of its own, so that the window that asked
// for it goes on answering: how far it has come, told several times a
// second, and a cancel that takes effect at the next piece read.

namespace kandelo::interval {

// What a read came to: the data, or why there is none.
struct ReadOutcome {
    std::optional<IntervalData> data;
    std::optional<files::Text> failure;
    std::vector<std::string> headings; // of a file whose columns could not be told
    bool cancelled = false;
};

class BackgroundRead : public QObject {
    Q_OBJECT

public:
    static constexpr int Steps = 1000; // of the progress told

    explicit BackgroundRead(QObject* parent = nullptr);
    ~BackgroundRead() override;

    // Starts reading `path`; a read under way is cancelled first.
    void start(const QString& path, const ReadSettings& settings);
    void cancel();
    bool running() const;

    // What the reading thread and the window share.
    struct Shared;

signals:
    void progressed(int steps); // of Steps
    void finished(const kandelo::interval::ReadOutcome& outcome);

private:
    void stop();
    void report();

    std::shared_ptr<Shared> shared_;
    QThread* thread_ = nullptr;
    QTimer* timer_;
};

} // namespace kandelo::interval
