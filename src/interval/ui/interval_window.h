#pragma once

#include "interval/analysis.h"
#include "interval/bank.h"
#include "interval/interval_data.h"

#include <QDateTime>
#include <QMainWindow>

#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace kandelo::forms {
class DesktopService;
class MessageBoxService;
class TextTableModel;
} // namespace kandelo::forms

namespace kandelo::interval {

class BackgroundRead;
class ChartView;
class WindowSettings;
struct ReadOutcome;

// The window 時間帯別の力率: a logger's or the utility's interval file read in
// the background, each month's billed power factor rebuilt, the light-load
// check of the connected capacitor, of a size typed and of the standard
// units, the capacity that can stay connected and the one to open, and the
// pictures; its report in PDF and on paper. Every figure it shows is read
// from one result, worked out again at each change of a setting.
class IntervalWindow : public QMainWindow {
    Q_OBJECT

public:
    IntervalWindow(forms::DesktopService& desktop, forms::MessageBoxService& messages, QWidget* parent = nullptr);
    ~IntervalWindow() override;

    // Starts reading a file in the background; what it comes to is shown
    // when it ends (a file whose columns cannot be told asks which is which).
    void openFile(const QString& path);
    bool reading() const;
    void cancelReading();

    WindowSettings& settings() { return *settings_; }
    const IntervalResult& result() const { return result_; }
    const std::optional<IntervalData>& data() const { return data_; }

    void saveAsPdf();
    void print();

signals:
    // A read has ended: read, failed or cancelled.
    void readEnded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildSettings();
    QWidget* buildResults();
    void buildMenus();
    void startReading();
    void readFinished(const ReadOutcome& outcome);
    void askColumns(const ReadOutcome& outcome);
    void showCircuits();
    void recompute();
    void say(const QString& text);
    QString fileName() const;

    forms::DesktopService& desktop_;
    forms::MessageBoxService& messages_;
    WindowSettings* settings_;
    BackgroundRead* read_;
    forms::TextTableModel* months_;
    forms::TextTableModel* checks_;
    forms::TextTableModel* plan_;
    forms::TextTableModel* bankMonths_;
    forms::TextTableModel* bankPlan_;
    QPushButton* open_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    QLabel* status_;
    QComboBox* circuit_;
    QPlainTextEdit* notes_;
    QPlainTextEdit* bankNotes_;
    ChartView* chart_;
    QString path_;    // of the data shown
    QString reading_; // of the file being read
    std::vector<Assignment> assignments_;
    bool triedRemembered_ = false;
    std::optional<IntervalData> data_;
    IntervalResult result_;
    BankResult bank_;
    QDateTime calculatedAt_;
};

} // namespace kandelo::interval
