/*
 * Runs the interval power-factor window. The left pane's controls each copy settings_->choices(),
 * change one field and set it back. WindowSettings then signals analysisChanged, which re-runs
 * recompute, or readingChanged, which reads the file again. Opening a file starts a
 * BackgroundRead. readFinished takes its outcome and does one of five things: installs the data,
 * offers a choice of circuit, retries with remembered column roles, asks for the roles in a
 * dialog, or reports the failure. recompute refills the table models and notes from analyse and
 * workOutBank and repaints ChartView, which reads the window's data_, result_ and bank_ by
 * reference. Save and print build an IntervalReport from the current choices and hand the same
 * state to paintIntervalPages.
 */
#include "interval/ui/interval_window.h"

#include "forms/ui/colours.h"
#include "forms/ui/desktop.h"
#include "forms/ui/focus_in_view.h"
#include "forms/ui/message_box.h"
#include "forms/ui/page_output.h"
#include "forms/ui/qt_text.h"
#include "forms/ui/window_commands.h"
#include "interval/captions.h"
#include "interval/ui/background_read.h"
#include "interval/ui/column_dialog.h"
#include "interval/ui/interval_charts.h"
#include "interval/ui/interval_page.h"
#include "interval/ui/result_models.h"
#include "interval/ui/window_settings.h"
#include "months/captions.h"
#include "program/version.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace kandelo::interval {

namespace {

using forms::qtText;

const QString FileFilter = QStringLiteral("CSV (*.csv *.txt);;すべてのファイル (*)");

// Where the roles given to columns by hand are remembered.
QSettings rememberedColumns()
{
    // Per-user settings under "Kandelo" as both organisation and application, kept apart from the
    // window's own settings object.
    return QSettings(
        QSettings::defaultFormat(), QSettings::UserScope, QStringLiteral("Kandelo"), QStringLiteral("Kandelo"));
}

// The circuits a logger's headings name, in order.
std::vector<int> circuitsOf(const std::vector<std::string>& headings)
{
    // Collects each distinct circuit named by a heading, then sorts them; headings naming circuits
    // 3, 1 and 3 give {1, 3}.
    std::vector<int> circuits;
    for (const std::string& heading : headings)
        if (const auto named = columnNamed(heading);
            named && named->circuit && std::find(circuits.begin(), circuits.end(), *named->circuit) == circuits.end())
            circuits.push_back(*named->circuit);
    std::sort(circuits.begin(), circuits.end());
    return circuits;
}

} // namespace

// One of the four pictures, drawn as the report draws it: power and power
// factor over a day, a week, a month or the whole file (with the steps of a
// bank worked out), the reactive power by weekday and time of day, the light
// load's reactive power largest first, or each month's billed power factor
// with the bank.
class ChartView : public QWidget {
public:
    // The order matches the picture combo's items and the captions array in describe(), since both
    // cast an index straight to Picture.
    enum class Picture { Time, Map, LightLoad, Bank };
    // The order matches the span combo's items; Whole is the default both here and in the combo's
    // setCurrentIndex(3).
    enum class Span { Day, Week, Month, Whole };

    // data_, result_ and bank_ are references to the window's members. Each recompute is therefore
    // seen on the next paint without copying, as long as those members outlive the view.
    ChartView(
        const std::optional<IntervalData>& data, const IntervalResult& result, const BankResult& bank, QWidget* parent)
        : QWidget(parent)
        , data_(data)
        , result_(result)
        , bank_(bank)
    {
        setMinimumSize(480, 300);
        setFocusPolicy(Qt::StrongFocus);
        describe();
    }

    void setPicture(Picture picture)
    {
        picture_ = picture;
        describe();
        update();
    }
    void setSpan(Span span)
    {
        span_ = span;
        describe();
        update();
    }
    // Back to the file's first day.
    void reset()
    {
        // Puts from_ at midnight of the first recorded day, in minutes; with no data it is 0.
        from_ = data_ && !data_->recorded.empty() ? dayOfMinute(data_->recorded.front().start) * MinutesADay : 0;
        describe();
        update();
    }
    // A span earlier or later, within the file.
    void step(int by)
    {
        // Does nothing for the whole-file span, or when there is nothing recorded to step through.
        if (!data_ || data_->recorded.empty() || span_ == Span::Whole)
            return;
        Minute next = from_;
        if (span_ == Span::Month) {
            const Date date = dateOf(dayOfMinute(from_));
            // Counts months in a single number so the year rolls over. Stepping forward from
            // December 2024 gives 2024·12+11+1 = 24300, which is 2025 remainder 0, so January
            // 2025. Stepping back from January 2025 gives 24299, so December 2024. The step always
            // lands on the 1st.
            const int month = date.year * 12 + date.month - 1 + by;
            next = minuteOf(dayNumber({month / 12, month % 12 + 1, 1}), 0);
        } else {
            next = from_ + by * (span_ == Span::Day ? 1 : 7) * MinutesADay;
        }
        // A step is refused when it lands more than 31 days before the first recorded day or after
        // the last slot's start; from_ is then left as it was.
        if (next < dayOfMinute(data_->recorded.front().start) * MinutesADay - 31 * MinutesADay
            || next > data_->recorded.back().start)
            return;
        from_ = next;
        describe();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        forms::paintChartGround(painter, *this);
        if (!data_)
            return;
        // An 8-pixel inset keeps the chart clear of the widget's edge.
        const QRectF area = QRectF(rect()).adjusted(8, 8, -8, -8);
        switch (picture_) {
        case Picture::Time: {
            const auto [from, to] = span();
            paintTimeChart(painter, area, *data_, from, to, font(), bank_.workedOut ? &bank_ : nullptr);
            break;
        }
        case Picture::Map:
            paintReactiveMap(painter, area, result_, font());
            break;
        case Picture::LightLoad:
            paintLightLoadChart(painter, area, result_, font());
            break;
        case Picture::Bank:
            paintBankChart(painter, area, result_, bank_, font());
            break;
        }
    }

private:
    std::pair<Minute, Minute> span() const
    {
        // Whole file, or no records at all, which gives the empty span 0 to 0.
        if (span_ == Span::Whole || data_->recorded.empty()) {
            const Minute first = data_->recorded.empty() ? 0 : data_->recorded.front().start;
            const Minute last = data_->recorded.empty() ? 0 : data_->recorded.back().start + data_->slotMinutes;
            return {first, last};
        }
        // From the 1st of from_'s month to the 1st of the next. With the 1-based month, year·12 +
        // month is already next month's index, so March 2025 gives 24303, that is April 2025.
        if (span_ == Span::Month) {
            Date date = dateOf(dayOfMinute(from_));
            date.day = 1;
            const int next = date.year * 12 + date.month;
            return {minuteOf(dayNumber(date), 0), minuteOf(dayNumber({next / 12, next % 12 + 1, 1}), 0)};
        }
        // A day or a week starting at from_, which reset and step keep on a midnight.
        return {from_, from_ + (span_ == Span::Day ? 1 : 7) * MinutesADay};
    }

    // Keeps the accessible name and description in line with what is drawn, so a screen reader
    // announces the picture. For the time chart it also gives the span's first and last minute.
    void describe()
    {
        static constexpr std::array<std::string_view, 4> captions{
            TimeChartCaption, ReactiveMapCaption, LightLoadChartCaption, BankChartCaption};
        const QString caption = qtText(captions[std::size_t(picture_)]);
        setAccessibleName(QStringLiteral("図：") + caption);
        QString description = caption;
        if (picture_ == Picture::Time && data_ && !data_->recorded.empty()) {
            const auto [from, to] = span();
            description += QStringLiteral("　%1～%2").arg(qtText(minuteText(from)), qtText(minuteText(to)));
        }
        setAccessibleDescription(description);
    }

    const std::optional<IntervalData>& data_;
    const IntervalResult& result_;
    const BankResult& bank_;
    Picture picture_ = Picture::Time;
    Span span_ = Span::Whole;
    Minute from_ = 0;
};

// The table models are created in the initialiser list, before buildSettings and buildResults hand
// them to their views.
IntervalWindow::IntervalWindow(forms::DesktopService& desktop, forms::MessageBoxService& messages, QWidget* parent)
    : QMainWindow(parent, Qt::Window)
    , desktop_(desktop)
    , messages_(messages)
    , settings_(new WindowSettings(this))
    , read_(new BackgroundRead(this))
    , months_(newMonthsModel(this))
    , checks_(newChecksModel(this))
    , plan_(newPlanModel(this))
    , bankMonths_(newBankMonthsModel(this))
    , bankPlan_(newPlanModel(this))
{
    setObjectName(QStringLiteral("frmInterval"));
    setWindowTitle(qtText(WindowTitle));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* top = new QHBoxLayout;
    open_ = new QPushButton(QStringLiteral("開く(&O)..."), central);
    open_->setObjectName(QStringLiteral("cmdOpen"));
    progress_ = new QProgressBar(central);
    progress_->setObjectName(QStringLiteral("prgRead"));
    progress_->setAccessibleName(QStringLiteral("読み込みの進み具合"));
    // The range is BackgroundRead's fixed step count; the progressed signal sets the value within
    // it.
    progress_->setRange(0, BackgroundRead::Steps);
    progress_->setVisible(false);
    cancel_ = new QPushButton(QStringLiteral("中止"), central);
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    cancel_->setVisible(false);
    status_ = new QLabel(central);
    status_->setObjectName(QStringLiteral("lblStatus"));
    status_->setAccessibleName(QStringLiteral("状態"));
    // Selectable and focusable so that keyboard and screen-reader users can reach and read the
    // messages that say() writes.
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    status_->setFocusPolicy(Qt::StrongFocus);
    status_->setWordWrap(true);
    top->addWidget(open_);
    top->addWidget(progress_, 1);
    top->addWidget(cancel_);
    top->addWidget(status_, 2);
    layout->addLayout(top);

    auto* splitter = new QSplitter(Qt::Horizontal, central);
    auto* settingsScroll = new QScrollArea(splitter);
    settingsScroll->setWidget(buildSettings());
    settingsScroll->setWidgetResizable(true);
    settingsScroll->setFocusPolicy(Qt::NoFocus);
    settingsScroll->setMinimumWidth(300);
    forms::keepFocusInView(settingsScroll);
    splitter->addWidget(settingsScroll);
    splitter->addWidget(buildResults());
    // The settings pane keeps its width, and all extra width goes to the results.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    setCentralWidget(central);
    // Menus are built after buildResults because buildMenus puts the report actions on chart_.
    buildMenus();

    connect(open_, &QPushButton::clicked, this, [this] {
        // The dialog starts in the documents folder until a file is shown, then in that file's
        // folder.
        const QString folder = path_.isEmpty() ? forms::documentsFolder() : QFileInfo(path_).absolutePath();
        const QString path = desktop_.openFileName(this, QStringLiteral("開く"), folder, FileFilter);
        if (!path.isEmpty())
            openFile(path);
    });
    connect(cancel_, &QPushButton::clicked, this, &IntervalWindow::cancelReading);
    connect(read_, &BackgroundRead::progressed, progress_, &QProgressBar::setValue);
    connect(read_, &BackgroundRead::finished, this, &IntervalWindow::readFinished);
    connect(settings_, &WindowSettings::analysisChanged, this, &IntervalWindow::recompute);
    // Queued: the rows come anew from the result once the edit is over.
    connect(
        months_, &TextTableModel::edited, this,
        [this](int row, const QString& text) {
            // The row is checked against result_.months, because the model's rows and the result
            // are only in step between recomputes.
            if (row < 0 || std::size_t(row) >= result_.months.size())
                return;
            WindowChoices choices = settings_->choices();
            // A month's typed bill is stored under that month's key, trimmed. Setting the choices
            // is what brings the months table up to date.
            choices.bills[result_.months[std::size_t(row)].key] = text.trimmed().toStdString();
            settings_->set(choices);
        },
        Qt::QueuedConnection);
    connect(settings_, &WindowSettings::readingChanged, this, [this] {
        // reading_ is empty until a file has been opened, so a change in the reading settings
        // before then reads nothing.
        if (!reading_.isEmpty())
            startReading(); // the file shown, or the one that asked for a circuit
    });
    // A first pass with no data gives an empty result, which fills the tables, the notes and the
    // bank's hint.
    recompute();
    resize(1300, 700);
}

IntervalWindow::~IntervalWindow() = default;

QWidget* IntervalWindow::buildSettings()
{
    auto* box = new QWidget;
    auto* form = new QFormLayout(box);
    // The label is the control's buddy, so its mnemonic and screen readers lead to the control;
    // the caption is also the control's accessible name.
    const auto labelledIn = [](QFormLayout* layout, std::string_view caption, QWidget* control) {
        control->setAccessibleName(qtText(caption));
        auto* label = new QLabel(qtText(caption), layout->parentWidget());
        label->setWordWrap(true);
        label->setBuddy(control);
        layout->addRow(label, control);
    };
    const auto labelled = [&](std::string_view caption, QWidget* control) { labelledIn(form, caption, control); };
    // A text box whose text is the one choice it holds, however it changes:
    // typed, pasted or set by a screen reader or dictation.
    using Choice = std::function<std::string&(WindowChoices&)>;
    // textChanged also fires for setText, so text written by code, such as the propose button's,
    // reaches the choices the same way as typing.
    const auto textField = [&](QFormLayout* layout, const char* name, std::string_view caption, Choice choice) {
        auto* edit = new QLineEdit(layout->parentWidget());
        edit->setObjectName(QLatin1String(name));
        labelledIn(layout, caption, edit);
        connect(edit, &QLineEdit::textChanged, this, [this, choice = std::move(choice)](const QString& text) {
            WindowChoices choices = settings_->choices();
            choice(choices) = text.toStdString();
            settings_->set(choices);
        });
        return edit;
    };
    // The member pointer picks which string of WindowChoices the box edits.
    const auto field = [&](const char* name, std::string_view caption, std::string WindowChoices::*member) {
        return textField(form, name, caption, [member](WindowChoices& choices) -> std::string& { return choices.*member; });
    };

    auto* frequencies = new QGroupBox(qtText(FrequencyCaption), box);
    frequencies->setAccessibleName(qtText(FrequencyCaption));
    auto* frequencyLayout = new QHBoxLayout(frequencies);
    auto* frequency = new QButtonGroup(this);
    for (const months::Frequency each : {months::Frequency::Hz50, months::Frequency::Hz60}) {
        auto* button = new QRadioButton(qtText(months::frequencyText(each)), frequencies);
        button->setObjectName(each == months::Frequency::Hz50 ? QStringLiteral("opt50Hz") : QStringLiteral("opt60Hz"));
        // Each button's id is its Frequency value as an int, which idToggled turns back into a
        // Frequency.
        frequency->addButton(button, int(each));
        frequencyLayout->addWidget(button);
    }
    connect(frequency, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // idToggled fires for the button being unchecked as well; only the newly checked one is
        // stored.
        if (!checked)
            return;
        WindowChoices choices = settings_->choices();
        choices.frequency = months::Frequency(id);
        settings_->set(choices);
    });
    form->addRow(frequencies);
    field("txtInstalled", InstalledCaption, &WindowChoices::installed);
    field("txtTypedSize", TypedSizeCaption, &WindowChoices::typedSize);
    field("txtAllowedShare", AllowedShareCaption, &WindowChoices::allowedShare);
    field("txtAssumedPf", AssumedPfCaption, &WindowChoices::assumedPf);

    auto* readingDay = new QSpinBox(box);
    readingDay->setObjectName(QStringLiteral("spnReadingDay"));
    // Limited to 28 so that the day exists in every month.
    readingDay->setRange(1, 28);
    readingDay->setSuffix(QStringLiteral(" 日"));
    labelled(MeterReadingDayCaption, readingDay);
    connect(readingDay, &QSpinBox::valueChanged, this, [this](int day) {
        WindowChoices choices = settings_->choices();
        choices.meterReadingDay = day;
        settings_->set(choices);
    });

    auto* daysOff = new QGroupBox(qtText(DaysOffCaption), box);
    daysOff->setAccessibleName(qtText(DaysOffCaption));
    auto* daysOffLayout = new QGridLayout(daysOff);
    // Starts from the current calendar choice and fills a two-column grid: positions 0 to 3 give
    // rows 0–1 and columns 0–1.
    const auto dayOff = [&](const char* name, std::string_view caption, bool CalendarSettings::*member, int at) {
        auto* check = new QCheckBox(qtText(caption), daysOff);
        check->setObjectName(QLatin1String(name));
        check->setChecked(settings_->choices().calendar.*member);
        daysOffLayout->addWidget(check, at / 2, at % 2);
        connect(check, &QCheckBox::toggled, this, [this, member](bool checked) {
            WindowChoices choices = settings_->choices();
            choices.calendar.*member = checked;
            settings_->set(choices);
        });
    };
    dayOff("chkSaturdays", SaturdaysCaption, &CalendarSettings::saturdays, 0);
    dayOff("chkSundays", SundaysCaption, &CalendarSettings::sundays, 1);
    dayOff("chkHolidays", HolidaysCaption, &CalendarSettings::holidays, 2);
    dayOff("chkYearEnd", YearEndCaption, &CalendarSettings::yearEnd, 3);
    form->addRow(daysOff);
    field("txtOwnDaysOff", OwnDaysOffCaption, &WindowChoices::ownDaysOff)
        ->setPlaceholderText(QStringLiteral("2025/8/13～2025/8/16"));

    auto* night = new QWidget(box);
    auto* nightLayout = new QHBoxLayout(night);
    nightLayout->setContentsMargins(0, 0, 0, 0);
    const auto hour = [&](const char* name, std::string_view caption, int CalendarSettings::*member, const QString& suffix) {
        auto* spin = new QSpinBox(night);
        spin->setObjectName(QLatin1String(name));
        spin->setAccessibleName(qtText(caption));
        // Whole hours from 0 to 23; reportOf shows equal from and to hours as no night chosen.
        spin->setRange(0, 23);
        spin->setSuffix(suffix);
        spin->setValue(settings_->choices().calendar.*member);
        nightLayout->addWidget(spin);
        connect(spin, &QSpinBox::valueChanged, this, [this, member](int value) {
            WindowChoices choices = settings_->choices();
            choices.calendar.*member = value;
            settings_->set(choices);
        });
        return spin;
    };
    auto* nightFrom = hour("spnNightFrom", NightFromCaption, &CalendarSettings::nightFromHour, QStringLiteral(" 時から"));
    hour("spnNightTo", NightToCaption, &CalendarSettings::nightToHour, QStringLiteral(" 時まで"));
    auto* nightLabel = new QLabel(qtText(NightCaption), box);
    // The single night label leads to the from-hour spin box; each spin box carries its own
    // accessible name.
    nightLabel->setBuddy(nightFrom);
    form->addRow(nightLabel, night);

    auto* mark = new QComboBox(box);
    mark->setObjectName(QStringLiteral("cboMark"));
    // Each item carries its SlotMark value. activated fires only on a user's choice, so filling
    // the box stores nothing.
    mark->addItem(qtText(SlotEndText), int(SlotMark::End));
    mark->addItem(qtText(SlotStartText), int(SlotMark::Start));
    labelled(SlotMarkCaption, mark);
    connect(mark, &QComboBox::activated, this, [this, mark](int index) {
        WindowChoices choices = settings_->choices();
        choices.mark = SlotMark(mark->itemData(index).toInt());
        settings_->set(choices);
    });

    circuit_ = new QComboBox(box);
    circuit_->setObjectName(QStringLiteral("cboCircuit"));
    // Stays disabled until a file lists several circuits (showCircuits) or a read stops to ask for
    // one (readFinished).
    circuit_->setEnabled(false);
    labelled(CircuitCaption, circuit_);
    connect(circuit_, &QComboBox::activated, this, [this](int index) {
        WindowChoices choices = settings_->choices();
        // The item data is the circuit number itself, as circuitsOf or the data listed it.
        choices.circuit = circuit_->itemData(index).toInt();
        settings_->set(choices);
    });
    field("txtMultiplier", MultiplierCaption, &WindowChoices::multiplier);

    // The automatic bank: its steps typed, or 提案 for the program's own.
    auto* bank = new QGroupBox(qtText(StepsCaption), box);
    bank->setAccessibleName(qtText(StepsCaption));
    auto* bankForm = new QFormLayout(bank);
    const auto bankField = [&](const char* name, std::string_view caption, std::string BankSettings::*member) {
        return textField(
            bankForm, name, caption, [member](WindowChoices& choices) -> std::string& { return choices.bank.*member; });
    };
    auto* steps = bankField("txtSteps", StepsCaption, &BankSettings::steps);
    steps->setPlaceholderText(QStringLiteral("50＋50＋50"));
    auto* propose = new QPushButton(QStringLiteral("提案(&P)"), bank);
    propose->setObjectName(QStringLiteral("cmdPropose"));
    bankForm->addRow(QString(), propose);
    // Writes ProposalWord both into the box and into the choices, which asks workOutBank for steps
    // of its own.
    connect(propose, &QPushButton::clicked, this, [this, steps] {
        steps->setText(qtText(ProposalWord));
        WindowChoices choices = settings_->choices();
        choices.bank.steps = std::string(ProposalWord);
        settings_->set(choices);
    });
    bankField("txtTarget", months::TargetCaption, &BankSettings::target);
    auto* fixedPart = bankField("txtFixedPart", months::FixedPartCaption, &BankSettings::fixedPart);
    fixedPart->setPlaceholderText(QStringLiteral("常時接続できる容量"));
    fixedPart->setToolTip(QStringLiteral("空欄のときは、%1を固定部分とします").arg(qtText(StayCaption)));
    bankField("txtContract", ContractCaption, &BankSettings::contractKw);
    bankField("txtUnitPrice", UnitPriceCaption, &BankSettings::unitPrice);
    bankField("txtCost", months::FixedAutoCostCaption, &BankSettings::cost);
    form->addRow(bank);
    return box;
}

QWidget* IntervalWindow::buildResults()
{
    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("tabResults"));
    // Tables are read-only by default and leave Tab to move between controls. Columns fit their
    // contents and the last stretches to the view.
    const auto tableOf = [](const char* name, std::string_view caption, TextTableModel* model) {
        auto* view = new QTableView;
        view->setObjectName(QLatin1String(name));
        view->setAccessibleName(qtText(caption));
        view->setModel(model);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setTabKeyNavigation(false);
        view->setWordWrap(false);
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        view->horizontalHeader()->setStretchLastSection(true);
        return view;
    };
    auto* monthsView = tableOf("tblMonths", MonthsTableCaption, months_);
    // Only the months table can be edited; its edits come back through the model's edited signal
    // into the bills choices.
    monthsView->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    tabs->addTab(monthsView, QStringLiteral("月ごと(&1)"));

    // A tab's notes under a caption of their own, read and reached by Tab.
    const auto notesIn = [](QVBoxLayout* layout, const char* name, const QString& accessibleName, int stretch) {
        auto* notes = new QPlainTextEdit(layout->parentWidget());
        notes->setObjectName(QLatin1String(name));
        notes->setReadOnly(true);
        notes->setTabChangesFocus(true);
        notes->setAccessibleName(accessibleName);
        // Each notes box sits under a label carrying the NoteCaption text.
        layout->addWidget(new QLabel(qtText(NoteCaption), layout->parentWidget()));
        layout->addWidget(notes, stretch);
        return notes;
    };

    auto* capacity = new QWidget;
    auto* capacityLayout = new QVBoxLayout(capacity);
    capacityLayout->addWidget(new QLabel(qtText(ChecksTableCaption), capacity));
    capacityLayout->addWidget(tableOf("tblChecks", ChecksTableCaption, checks_), 3);
    capacityLayout->addWidget(new QLabel(qtText(PlanCaption), capacity));
    auto* plan = tableOf("tblPlan", PlanCaption, plan_);
    plan->verticalHeader()->hide();
    capacityLayout->addWidget(plan, 2);
    notes_ = notesIn(capacityLayout, "txtNotes", qtText(NoteCaption), 2);
    tabs->addTab(capacity, QStringLiteral("容量(&2)"));

    auto* bank = new QWidget;
    auto* bankLayout = new QVBoxLayout(bank);
    bankLayout->addWidget(new QLabel(qtText(BankMonthsCaption), bank));
    bankLayout->addWidget(tableOf("tblBankMonths", BankMonthsCaption, bankMonths_), 3);
    bankLayout->addWidget(new QLabel(qtText(BankPlanCaption), bank));
    auto* bankPlan = tableOf("tblBankPlan", BankPlanCaption, bankPlan_);
    bankPlan->verticalHeader()->hide();
    bankLayout->addWidget(bankPlan, 2);
    // Why the tables are empty, where they are.
    bankNotes_ = notesIn(bankLayout, "txtBankNotes", qtText(StepsCaption) + qtText(NoteCaption), 1);

    auto* pictures = new QWidget;
    auto* picturesLayout = new QVBoxLayout(pictures);
    auto* choices = new QHBoxLayout;
    auto* picture = new QComboBox(pictures);
    picture->setObjectName(QStringLiteral("cboPicture"));
    picture->setAccessibleName(QStringLiteral("図"));
    picture->addItems({qtText(TimeChartCaption), qtText(ReactiveMapCaption), qtText(LightLoadChartCaption),
        qtText(BankChartCaption)});
    auto* span = new QComboBox(pictures);
    span->setObjectName(QStringLiteral("cboSpan"));
    span->setAccessibleName(QStringLiteral("期間"));
    span->addItems(
        {QStringLiteral("1日"), QStringLiteral("1週間"), QStringLiteral("1か月"), QStringLiteral("ファイル全体")});
    // Whole file is selected first, to match ChartView's starting span.
    span->setCurrentIndex(3);
    auto* earlier = new QPushButton(QStringLiteral("前へ"), pictures);
    earlier->setObjectName(QStringLiteral("cmdEarlier"));
    auto* later = new QPushButton(QStringLiteral("次へ"), pictures);
    later->setObjectName(QStringLiteral("cmdLater"));
    choices->addWidget(picture, 2);
    choices->addWidget(span, 1);
    choices->addWidget(earlier);
    choices->addWidget(later);
    picturesLayout->addLayout(choices);
    // Built after data_, result_ and bank_ exist as members, since the view keeps references to
    // them.
    chart_ = new ChartView(data_, result_, bank_, pictures);
    chart_->setObjectName(QStringLiteral("chtInterval"));
    picturesLayout->addWidget(chart_, 1);
    tabs->addTab(pictures, QStringLiteral("図(&3)"));
    // The bank tab is built before the pictures but added after them, so the mnemonics &3 and &4
    // follow the tab order.
    tabs->addTab(bank, qtText(StepsCaption) + QStringLiteral("(&4)"));
    connect(picture, &QComboBox::currentIndexChanged, this, [this, span, earlier, later](int index) {
        chart_->setPicture(ChartView::Picture(index));
        // Span and stepping apply only to the time chart, index 0, so they are disabled for the
        // other pictures.
        const bool overTime = index == 0;
        span->setEnabled(overTime);
        earlier->setEnabled(overTime);
        later->setEnabled(overTime);
    });
    connect(
        span, &QComboBox::currentIndexChanged, this, [this](int index) { chart_->setSpan(ChartView::Span(index)); });
    connect(earlier, &QPushButton::clicked, this, [this] { chart_->step(-1); });
    connect(later, &QPushButton::clicked, this, [this] { chart_->step(1); });
    return tabs;
}

void IntervalWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    const auto add = [this](QMenu* menu, const QString& text, const QKeySequence& keys, std::function<void()> run) {
        return forms::addMenuCommand(menu, text, keys, this, std::move(run));
    };
    add(file, QStringLiteral("開く(&O)..."), QKeySequence::Open, [this] { open_->click(); });
    file->addSeparator();
    QAction* pdf =
        add(file, QStringLiteral("PDFで保存(&D)..."), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { saveAsPdf(); });
    QAction* paper = add(file, QStringLiteral("印刷(&P)..."), QKeySequence::Print, [this] { print(); });
    file->addSeparator();
    add(file, QStringLiteral("閉じる(&C)"), QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });
    // The picture's right-click menu (and the menu key): the report.
    chart_->addAction(pdf);
    chart_->addAction(paper);
    // With ActionsContextMenu the chart's right-click menu shows just the PDF and print actions
    // added above.
    chart_->setContextMenuPolicy(Qt::ActionsContextMenu);
    forms::closeWithEscape(this);
}

void IntervalWindow::openFile(const QString& path)
{
    // Resets everything tied to the previous file before startReading, which reads with
    // settings_->readSettings(assignments_), so no column roles or circuit are carried over.
    reading_ = path;
    assignments_.clear();
    triedRemembered_ = false;
    settings_->forgetFile();
    circuit_->clear();
    circuit_->setEnabled(false);
    startReading();
}

bool IntervalWindow::reading() const
{
    return read_->running();
}

void IntervalWindow::cancelReading()
{
    read_->cancel();
}

void IntervalWindow::startReading()
{
    // While a read runs, Open is disabled and Cancel shown; readFinished undoes both.
    progress_->setValue(0);
    progress_->setVisible(true);
    cancel_->setVisible(true);
    open_->setEnabled(false);
    say(QStringLiteral("読み込み中：%1").arg(QDir::toNativeSeparators(reading_)));
    read_->start(reading_, settings_->readSettings(assignments_));
}

void IntervalWindow::readFinished(const ReadOutcome& outcome)
{
    progress_->setVisible(false);
    cancel_->setVisible(false);
    open_->setEnabled(true);
    if (outcome.cancelled) {
        // A cancelled read puts reading_ back to the shown file, so a later change in the reading
        // settings rereads that file and not the abandoned one.
        reading_ = path_;
        say(QStringLiteral("読み込みを中止しました"));
    } else if (outcome.data) {
        data_ = *outcome.data;
        path_ = reading_;
        setWindowTitle(qtText(WindowTitle) + QStringLiteral(" - ") + QFileInfo(path_).fileName());
        showCircuits();
        chart_->reset();
        recompute();
        say(QStringLiteral("読み込みました：%1").arg(QDir::toNativeSeparators(path_)));
    } else if (const std::vector<int> circuits = circuitsOf(outcome.headings);
               circuits.size() > 1 && !settings_->choices().circuit) {
        // A logger's file of several circuits: the user chooses one, which reads it again.
        circuit_->clear();
        for (const int circuit : circuits)
            circuit_->addItem(QString::number(circuit), circuit);
        circuit_->setCurrentIndex(-1);
        circuit_->setEnabled(true);
        say(QString::fromStdString(outcome.failure->japanese));
        circuit_->setFocus();
    } else if (!outcome.headings.empty()) {
        QSettings memory = rememberedColumns();
        const auto remembered = rememberedAssignments(memory, outcome.headings);
        // Remembered roles are tried once per file; if the read fails with them too, the dialog is
        // shown.
        if (remembered && !triedRemembered_) {
            triedRemembered_ = true;
            assignments_ = *remembered;
            startReading();
            // No readEnded here: reading is still under way.
            return;
        }
        askColumns(outcome);
        return;
    } else {
        const QString failure = QString::fromStdString(outcome.failure ? outcome.failure->japanese : std::string());
        say(failure);
        messages_.show(failure);
    }
    emit readEnded();
}

// The dialog is opened window-modal with open() and deletes itself on close. Headings are copied
// into the lambda because the answer comes after this call has returned. Accepting remembers the
// roles and reads again; rejecting ends the reading.
void IntervalWindow::askColumns(const ReadOutcome& outcome)
{
    const QString problem = QString::fromStdString(outcome.failure->japanese);
    say(problem);
    auto* dialog = new ColumnDialog(outcome.headings, assignments_, problem, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const std::vector<std::string> headings = outcome.headings;
    connect(dialog, &QDialog::accepted, this, [this, dialog, headings] {
        assignments_ = dialog->assignments();
        QSettings memory = rememberedColumns();
        rememberAssignments(memory, headings, assignments_);
        triedRemembered_ = true;
        startReading();
    });
    connect(dialog, &QDialog::rejected, this, [this] { emit readEnded(); });
    dialog->open();
}

void IntervalWindow::showCircuits()
{
    circuit_->clear();
    for (const int circuit : data_->circuits)
        circuit_->addItem(QString::number(circuit), circuit);
    if (data_->circuit)
        circuit_->setCurrentIndex(circuit_->findData(*data_->circuit));
    // The choice is offered only when the file holds more than one circuit.
    circuit_->setEnabled(data_->circuits.size() > 1);
}

void IntervalWindow::recompute()
{
    const AnalysisSettings analysis = settings_->analysisSettings();
    const BankSettings& bank = settings_->choices().bank;
    result_ = data_ ? analyse(*data_, analysis) : IntervalResult{};
    // A bank is worked out only when its steps box holds more than blanks; otherwise an empty
    // BankResult stands in its place.
    bank_ = data_ && !QString::fromStdString(bank.steps).trimmed().isEmpty()
        ? workOutBank(*data_, analysis, result_, bank)
        : BankResult{};
    // The report's time is this moment, not the moment of saving or printing.
    calculatedAt_ = QDateTime::currentDateTime();
    months_->setRows(monthRows(result_));
    checks_->setRows(checkRows(result_));
    plan_->setRows(planRows(result_));
    bankMonths_->setRows(bankMonthRows(result_, bank_));
    bankPlan_->setRows(bankPlanRows(bank_));
    QStringList notes;
    for (const std::vector<std::string>* said : {&result_.notes, &bank_.notes})
        for (const std::string& note : *said)
            notes << QStringLiteral("・") + QString::fromStdString(note);
    // The months' own notes too, whole here where their column is cut.
    for (const MonthResult& month : result_.months)
        if (!month.notes.empty())
            notes << QStringLiteral("・") + QString::fromStdString(month.label) + QStringLiteral("：")
                    + QString::fromStdString(month.cells[std::size_t(MonthColumn::Notes)]);
    notes_->setPlainText(notes.join(u'\n'));
    QStringList bankNotes;
    for (const std::string& note : bank_.notes)
        bankNotes << QStringLiteral("・") + QString::fromStdString(note);
    // With no bank notes and no bank worked out, the notes ask for steps instead of staying blank.
    if (bankNotes.isEmpty() && !bank_.workedOut)
        bankNotes << QStringLiteral("・") + qtText(StepsWantedNote);
    bankNotes_->setPlainText(bankNotes.join(u'\n'));
    // The chart reads result_ and bank_ by reference, so repainting is enough to show the new
    // figures.
    chart_->update();
}

void IntervalWindow::say(const QString& text)
{
    status_->setText(text);
    // The text also becomes the accessible description, so screen readers report it.
    status_->setAccessibleDescription(text);
}

QString IntervalWindow::fileName() const
{
    // Empty until a file has been read.
    return path_.isEmpty() ? QString() : QFileInfo(path_).fileName();
}

namespace {

// The days off taken, as the report names them: 土曜日・日曜日・祝日、2025/8/13～2025/8/16;
// the user's own only when they are read (else none is taken, as the notes say).
QString daysOffText(const WindowChoices& choices)
{
    QStringList kinds;
    const CalendarSettings& calendar = choices.calendar;
    for (const auto& [chosen, caption] : {std::pair{calendar.saturdays, SaturdaysCaption},
             std::pair{calendar.sundays, SundaysCaption}, std::pair{calendar.holidays, HolidaysCaption},
             std::pair{calendar.yearEnd, YearEndCaption}})
        if (chosen)
            kinds << qtText(caption);
    // With Saturdays and Sundays chosen and own days that read without a problem, the kinds are
    // joined by ・ and the own days follow after 、. With only own days there is no leading 、, and
    // with nothing at all NoneChosenText is shown.
    QString text = kinds.join(u'・');
    const QString own = QString::fromStdString(choices.ownDaysOff).simplified();
    if (!own.isEmpty() && !readDaysOff(choices.ownDaysOff, OwnDaysOffCaption).problem)
        text += (text.isEmpty() ? QString() : QStringLiteral("、")) + own;
    return text.isEmpty() ? qtText(NoneChosenText) : text;
}

IntervalReport reportOf(const WindowChoices& choices, const QString& file, const QDateTime& madeAt)
{
    IntervalReport report;
    report.title = qtText(WindowTitle);
    // Japanese date and time, such as 2025年8月13日 9:05.
    report.madeAt = madeAt.toString(QStringLiteral("yyyy年M月d日 H:mm"));
    // A blank box is shown as the given text: 0, －, or 1 for the multiplier.
    const auto typed = [](const std::string& text, const char* otherwise) {
        return text.empty() ? QString::fromUtf8(otherwise) : QString::fromStdString(text);
    };
    report.settings = {
        {qtText(FileCaption), file},
        {qtText(FrequencyCaption),
            choices.frequency ? qtText(months::frequencyText(*choices.frequency)) : QStringLiteral("－")},
        {qtText(InstalledCaption), typed(choices.installed, "0")},
        {qtText(TypedSizeCaption), typed(choices.typedSize, "－")},
        {qtText(AllowedShareCaption), typed(choices.allowedShare, "0")},
        {qtText(MeterReadingDayCaption), QStringLiteral("%1 日").arg(choices.meterReadingDay)},
        {qtText(DaysOffCaption), daysOffText(choices)},
        {qtText(NightCaption),
            choices.calendar.nightFromHour == choices.calendar.nightToHour
                ? qtText(NoneChosenText)
                : QStringLiteral("%1時～%2時").arg(choices.calendar.nightFromHour).arg(choices.calendar.nightToHour)},
        {qtText(SlotMarkCaption), qtText(choices.mark == SlotMark::End ? SlotEndText : SlotStartText)},
        {qtText(MultiplierCaption), typed(choices.multiplier, "1")},
    };
    // The assumed power factor and the circuit are listed only when set.
    if (!choices.assumedPf.empty())
        report.settings.push_back({qtText(AssumedPfCaption), QString::fromStdString(choices.assumedPf)});
    if (choices.circuit)
        report.settings.push_back({qtText(CircuitCaption), QString::number(*choices.circuit)});
    return report;
}

} // namespace

void IntervalWindow::saveAsPdf()
{
    if (!data_)
        return;
    const IntervalReport report = reportOf(settings_->choices(), fileName(), calculatedAt_);
    // The default name is the data file's base name with a fixed suffix, saved in the same folder
    // and laid out landscape.
    const QString name = QFileInfo(path_).completeBaseName() + QStringLiteral("_時間帯別の力率.pdf");
    forms::saveAsPdf(desktop_, messages_, this, QDir(QFileInfo(path_).absolutePath()).filePath(name),
        {report.title, QString::fromUtf8(program::ApplicationTitle), QPageLayout::Landscape},
        [&](QPaintDevice& writer) { paintIntervalPages(writer, report, *data_, result_, bank_); });
}

void IntervalWindow::print()
{
    if (!data_)
        return;
    const IntervalReport report = reportOf(settings_->choices(), fileName(), calculatedAt_);
    forms::print(desktop_, messages_, this,
        [&](QPaintDevice& printer) { paintIntervalPages(printer, report, *data_, result_, bank_); });
}

void IntervalWindow::closeEvent(QCloseEvent* event)
{
    // Cancels any read still running before the window closes.
    read_->cancel();
    event->accept();
}

} // namespace kandelo::interval
