/*
 * Runs readIntervalFile on a worker thread so a window can show progress and cancel. The worker
 * and the window share a Shared block: byte counts and a cancel flag as atomics, plus an outcome
 * that the worker fills and the window reads only once the thread has finished. A 50 ms timer
 * turns the counts into progress signals, and the finished handler emits the outcome. start and
 * the destructor call stop first, which cancels and waits, so only one read runs at a time.
 */
#include "interval/ui/background_read.h"

#include "files/input.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace kandelo::interval {

namespace {

// Raised inside the reader to end a read the user cancelled.
struct Cancelled {};

} // namespace

struct BackgroundRead::Shared {
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
    std::atomic<bool> cancel{false};
    ReadOutcome outcome;
};

namespace {

// The file's bytes as the reader takes them, counted as they go (the reader
// reads the file twice: once to judge it, once for its records), raising
// to stop when the read is cancelled.
class CountingSource final : public files::ByteSource {
public:
    CountingSource(QFile& file, std::atomic<qint64>& done, const std::atomic<bool>& cancel)
        : file_(file)
        , done_(done)
        , cancel_(cancel)
    {
    }
    std::size_t read(char* buffer, std::size_t size) override
    {
        // Cancelling takes effect at the reader's next read, by throwing out through the reader to
        // readInto.
        if (cancel_)
            throw Cancelled{};
        const qint64 count = file_.read(buffer, qint64(size));
        if (count < 0)
            throw files::FileError(files::Text{"読めませんでした：" + file_.fileName().toStdString(),
                "cannot read " + file_.fileName().toStdString()});
        // The count is not reset on rewind, so both passes add to one total of twice the file
        // size.
        done_ += count;
        return std::size_t(count);
    }
    void rewind() override { file_.seek(0); }

private:
    QFile& file_;
    std::atomic<qint64>& done_;
    const std::atomic<bool>& cancel_;
};

void readInto(BackgroundRead::Shared& shared, const QString& path, const ReadSettings& settings)
{
    ReadOutcome& outcome = shared.outcome;
    const std::string name = QDir::toNativeSeparators(path).toStdString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        outcome.failure = files::Text{"開けませんでした：" + name, "cannot open " + name};
        return;
    }
    // The file is read twice, so progress reaches full only at the end of the second pass.
    shared.total = 2 * file.size();
    CountingSource source(file, shared.done, shared.cancel);
    try {
        outcome.data = readIntervalFile(name, settings, source);
    } catch (const Cancelled&) {
        outcome.cancelled = true;
    } catch (const ReadError& failure) {
        outcome.failure = failure.message();
        outcome.headings = failure.headings();
    } catch (const files::FileError& failure) {
        outcome.failure = failure.message();
    }
}

} // namespace

BackgroundRead::BackgroundRead(QObject* parent)
    : QObject(parent)
    , timer_(new QTimer(this))
{
    timer_->setInterval(50);
    connect(timer_, &QTimer::timeout, this, &BackgroundRead::report);
}

BackgroundRead::~BackgroundRead()
{
    stop();
}

void BackgroundRead::start(const QString& path, const ReadSettings& settings)
{
    stop();
    shared_ = std::make_shared<Shared>();
    // The worker holds its own copies of the shared block, the path and the settings.
    thread_ = QThread::create([shared = shared_, path, settings] { readInto(*shared, path, settings); });
    QThread* thread = thread_;
    connect(thread, &QThread::finished, this, [this, thread] {
        // stop() clears thread_ before waiting, so a finished signal from a thread it has already
        // waited on and deleted is ignored here.
        if (thread != thread_)
            return; // one replaced while it ended
        timer_->stop();
        thread_->deleteLater();
        thread_ = nullptr;
        // Sends the final progress before the outcome is moved out and the shared block released.
        report();
        const ReadOutcome outcome = std::move(shared_->outcome);
        shared_.reset();
        emit finished(outcome);
    });
    emit progressed(0);
    timer_->start();
    thread_->start();
}

void BackgroundRead::cancel()
{
    if (shared_)
        shared_->cancel = true;
}

bool BackgroundRead::running() const
{
    return thread_ != nullptr;
}

// Blocks until the worker reaches its next read and ends. No finished is emitted for a read
// stopped this way.
void BackgroundRead::stop()
{
    if (!thread_)
        return;
    shared_->cancel = true;
    QThread* thread = thread_;
    thread_ = nullptr;
    thread->wait();
    delete thread;
    shared_.reset();
    timer_->stop();
}

void BackgroundRead::report()
{
    if (!shared_)
        return;
    const qint64 total = shared_->total;
    // Stays at 0 until the size is known, or for an empty file. Otherwise it is done × Steps /
    // total, clamped to Steps.
    emit progressed(total > 0 ? int(std::min<qint64>(Steps, shared_->done * Steps / total)) : 0);
}

} // namespace kandelo::interval
