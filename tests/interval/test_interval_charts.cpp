#include "files/csv.h"
#include "interval/analysis.h"
#include "interval/bank.h"
#include "interval/reader.h"
#include "interval/ui/interval_charts.h"

#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QtTest>

#include <set>

#include "support/ink.h"
#include "support/paint_recorder.h"

using namespace kandelo;
using namespace kandelo::interval;

namespace {

std::vector<files::CsvRecord> recordsOf(const std::string& text)
{
    files::CsvReader reader;
    reader.feed(text);
    reader.finish();
    return std::move(reader.records());
}

// Two weeks of 30-minute slots: 60 kW by day and 15 at night and on days
// off, the load's own reactive power 66 kvar by day and 26 to 34 at light
// load, so that with a 50 kvar capacitor in the slots lag by day and lead at
// light load; recorded with `connected` kvar in (an even number).
IntervalData twoWeeks(bool reactive = true, int connected = 50)
{
    std::string text = reactive ? "日時,有効電力量,無効電力量\n" : "日時,有効電力量\n";
    const int first = dayNumber({2025, 10, 6});
    for (int slot = 1; slot <= 14 * 48; ++slot) {
        const Minute end = minuteOf(first, 0) + slot * 30;
        const Minute start = end - 30;
        const int weekday = weekdayOf(dayOfMinute(start));
        const int hour = minuteOfDay(start) / 60;
        const bool day = weekday >= 1 && weekday <= 5 && hour >= 8 && hour < 22 && dayOfMinute(start) != dayNumber({2025, 10, 13});
        text += minuteText(end) + (day ? ",30" : ",7.5");
        if (reactive)
            text += ',' + std::to_string((day ? 33 : 17 - slot % 5) - connected / 2);
        text += '\n';
    }
    return readIntervalRecords({}, recordsOf(text));
}

AnalysisSettings analysisSettings(const std::string& installed = "50")
{
    AnalysisSettings settings;
    settings.installed = installed;
    settings.frequency = months::Frequency::Hz50;
    settings.assumedPf = "90";
    return settings;
}

IntervalResult analysed(const IntervalData& data, const std::string& installed = "50")
{
    return analyse(data, analysisSettings(installed));
}

// The bank on the slots: by day 60 kW with 41 kvar above the 25 kvar that
// can stay, which takes 30 of the steps 10＋10＋20; nothing at night.
BankResult bankOn(const IntervalData& data, const IntervalResult& result, const std::string& steps = "10+10+20",
    const std::string& target = "95")
{
    BankSettings bank;
    bank.steps = steps;
    bank.target = target;
    return workOutBank(data, analysisSettings(), result, bank);
}

// Fourteen months from 2025/01, a day of hourly slots on the 10th of each:
// 100 kW and, with the 50 kvar connected, 50 to 180 kvar of the load's own
// by day, 20 kW and 10 kvar at night.
IntervalData fourteenMonths()
{
    std::string text = "日時,有効電力量,無効電力量\n";
    for (int at = 0; at < 14; ++at) {
        const int day = dayNumber({2025 + at / 12, at % 12 + 1, 10});
        const int ownKvar = 50 + (at * 37) % 130;
        for (int hour = 1; hour <= 24; ++hour) {
            const bool daytime = hour > 8 && hour <= 22;
            text += minuteText(minuteOf(day, hour * 60)) + (daytime ? ",100," : ",20,")
                + std::to_string((daytime ? ownKvar : 10) - 50) + '\n';
        }
    }
    return readIntervalRecords({}, recordsOf(text));
}

enum class Chart { Time, Map, LightLoad, TimeWithBank, Bank };

void paint(QPainter& painter, const QRectF& area, Chart chart, const IntervalData& data, const IntervalResult& result,
    Minute from, Minute to, const BankResult& bank = {})
{
    QFont font(QStringLiteral("IPAGothic"));
    font.setPointSizeF(9);
    switch (chart) {
    case Chart::Time:
        paintTimeChart(painter, area, data, from, to, font);
        break;
    case Chart::TimeWithBank:
        paintTimeChart(painter, area, data, from, to, font, &bank);
        break;
    case Chart::Bank:
        paintBankChart(painter, area, result, bank, font);
        break;
    case Chart::Map:
        paintReactiveMap(painter, area, result, font);
        break;
    case Chart::LightLoad:
        paintLightLoadChart(painter, area, result, font);
        break;
    }
}

// The texts drawn that overlap another.
QStringList overprinted(const std::vector<PaintRecorder::Text>& texts)
{
    QStringList found;
    for (std::size_t a = 0; a < texts.size(); ++a)
        for (std::size_t b = a + 1; b < texts.size(); ++b)
            if (texts[a].box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(texts[b].box.adjusted(0.5, 0.5, -0.5, -0.5)))
                found << texts[a].text + QStringLiteral(" / ") + texts[b].text;
    return found;
}

} // namespace

Q_DECLARE_METATYPE(Chart)

class TestIntervalCharts : public QObject {
    Q_OBJECT

private slots:
    void drawnLegibly_data();
    void drawnLegibly();
    void nothingToDrawAndExtremes();
    void largePowerFiguresWhole();
    void leadingToldApartWithoutColour();
    void leadingMarksUnderTheUnits();
    void stepsBandWithoutColour();
};

void TestIntervalCharts::drawnLegibly_data()
{
    QTest::addColumn<Chart>("chart");
    QTest::addColumn<int>("days"); // of the time chart, from 10/6
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("installed"); // kvar connected while recorded
    QTest::addColumn<QString>("target");    // of the bank, ％
    QTest::newRow("a day") << Chart::Time << 1 << QSize(900, 360) << QStringLiteral("50") << QStringLiteral("95");
    QTest::newRow("a week") << Chart::Time << 7 << QSize(900, 360) << QStringLiteral("50") << QStringLiteral("95");
    QTest::newRow("a month") << Chart::Time << 31 << QSize(900, 360) << QStringLiteral("50") << QStringLiteral("95");
    QTest::newRow("the two weeks, narrow") << Chart::Time << 14 << QSize(300, 240) << QStringLiteral("50") << QStringLiteral("95");
    QTest::newRow("the map") << Chart::Map << 0 << QSize(900, 360) << QStringLiteral("50") << QStringLiteral("95");
    QTest::newRow("the map, narrow") << Chart::Map << 0 << QSize(320, 220) << QStringLiteral("50") << QStringLiteral("95");
    QTest::newRow("light load") << Chart::LightLoad << 0 << QSize(900, 360) << QStringLiteral("50") << QStringLiteral("95");
    QTest::newRow("light load, nothing connected") << Chart::LightLoad << 0 << QSize(900, 360) << QStringLiteral("0") << QStringLiteral("95");
    QTest::newRow("light load, 12 kvar connected") << Chart::LightLoad << 0 << QSize(900, 360) << QStringLiteral("12") << QStringLiteral("95");
    QTest::newRow("light load, narrow") << Chart::LightLoad << 0 << QSize(260, 200) << QStringLiteral("50") << QStringLiteral("95");
    QTest::newRow("a day with the bank") << Chart::TimeWithBank << 1 << QSize(900, 360) << QStringLiteral("50") << QStringLiteral("95");
    QTest::newRow("the two weeks with the bank") << Chart::TimeWithBank << 14 << QSize(900, 360) << QStringLiteral("50") << QStringLiteral("95");
    QTest::newRow("a week with the bank, narrow") << Chart::TimeWithBank << 7 << QSize(300, 240) << QStringLiteral("50") << QStringLiteral("95");
    QTest::newRow("the months with the bank") << Chart::Bank << 0 << QSize(900, 360) << QStringLiteral("50") << QStringLiteral("95");
    // The present power factor of the last month, 74 %, typed as the target:
    // the target's label clear of its mark.
    QTest::newRow("the months with the bank, the target on the last mark") << Chart::Bank << 0 << QSize(900, 360)
        << QStringLiteral("50") << QStringLiteral("74");
    QTest::newRow("the months with the bank, narrow") << Chart::Bank << 0 << QSize(300, 240) << QStringLiteral("50") << QStringLiteral("95");
}

// Each chart drawn on an image has ink in its plot, and on a recording
// device no text of it stands over another.
void TestIntervalCharts::drawnLegibly()
{
    QFETCH(Chart, chart);
    QFETCH(int, days);
    QFETCH(QSize, size);
    QFETCH(QString, installed);
    QFETCH(QString, target);
    const IntervalData data = chart == Chart::Bank ? fourteenMonths() : twoWeeks(true, installed.toInt());
    const IntervalResult result = analysed(data, installed.toStdString());
    const BankResult bank = bankOn(data, result, chart == Chart::Bank ? "auto" : "10+10+20", target.toStdString());
    QVERIFY(bank.workedOut);
    const Minute from = minuteOf(dayNumber({2025, 10, 6}), 0);
    const Minute to = from + days * MinutesADay;

    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paint(painter, QRectF(QPointF(0, 0), size), chart, data, result, from, to, bank);
    }
    const QString name = QStringLiteral("%1/chart_%2.png").arg(QDir::tempPath(), QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_').remove(u','));
    image.save(name);
    QVERIFY(!inkColumns(image, QRect(size.width() / 4, size.height() / 3, size.width() / 2, size.height() / 3), Qt::white).empty());

    RecordingDevice device(size);
    {
        QPainter painter(&device);
        paint(painter, QRectF(QPointF(0, 0), size), chart, data, result, from, to, bank);
    }
    const std::vector<PaintRecorder::Text>& texts = device.recorder().texts;
    QVERIFY(texts.size() >= 3);
    QCOMPARE(overprinted(texts), QStringList());
    for (const PaintRecorder::Text& text : texts)
        QVERIFY2(QRectF(-1, -1, size.width() + 2, size.height() + 2).contains(text.box), qPrintable(text.text));
    // No mark or line of the data under a label, such as the target's beside
    // the last month, a capacity's at the end of the light load's curve or
    // the units over the time chart (its leading marks at 100 ％).
    if (chart != Chart::Map)
        for (const PaintRecorder::Text& text : texts)
            for (const QPolygonF& stroke : device.recorder().strokes)
                for (const QPointF& point : stroke)
                    QVERIFY2(!text.box.adjusted(1, 1, -1, -1).contains(point),
                        qPrintable(QStringLiteral("%1 over (%2, %3)").arg(text.text).arg(point.x()).arg(point.y())));
}

// Power of thirteen digits: the time chart's kW figures (2,500,000,000,000
// at the top of a scale of 500,000,000,000 a step) whole within the chart,
// none over another.
void TestIntervalCharts::largePowerFiguresWhole()
{
    std::string text = "日時,有効電力量,無効電力量\n";
    const int day = dayNumber({2025, 4, 1});
    for (int hour = 1; hour <= 24; ++hour)
        text += minuteText(minuteOf(day, hour * 60)) + (hour % 2 ? ",2500000000000,1000000000000\n" : ",1200000000000,300000000000\n");
    const IntervalData data = readIntervalRecords({}, recordsOf(text));
    const QSize size(900, 360);
    RecordingDevice device(size);
    {
        QPainter painter(&device);
        paint(painter, QRectF(QPointF(0, 0), size), Chart::Time, data, analysed(data), minuteOf(day, 0),
            minuteOf(day + 1, 0));
    }
    const std::vector<PaintRecorder::Text>& texts = device.recorder().texts;
    QVERIFY(std::any_of(texts.begin(), texts.end(),
        [](const PaintRecorder::Text& text) { return text.text == QStringLiteral("2,500,000,000,000"); }));
    QCOMPARE(overprinted(texts), QStringList());
    for (const PaintRecorder::Text& text : texts)
        QVERIFY2(QRectF(0, 0, size.width(), size.height()).contains(text.box), qPrintable(text.text));
}

// Nothing recorded, one slot, figures at the edge of what a count holds, an
// area of a few pixels: every chart is drawn and returns.
void TestIntervalCharts::nothingToDrawAndExtremes()
{
    const IntervalData empty;
    const IntervalResult none;
    std::string huge = "日時,有効電力量,無効電力量\n2025/04/01 00:01,9000000000,-9000000000\n2025/04/01 00:02,0,0\n";
    const IntervalData extreme = readIntervalRecords({}, recordsOf(huge));
    const IntervalResult extremeResult = analysed(extreme);
    const BankResult extremeBank = bankOn(extreme, extremeResult, "500+500+500+500+500+500+500+500+500+500+500+500");
    QVERIFY(extremeBank.workedOut);
    const IntervalData activeOnly = twoWeeks(false);
    const IntervalResult activeResult = analysed(activeOnly);
    QVERIFY(activeResult.estimate);
    const BankResult noBank = bankOn(activeOnly, activeResult);
    QVERIFY(!noBank.workedOut);
    for (const QSize size : {QSize(900, 360), QSize(12, 8), QSize(1, 1)}) {
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        const QRectF area(QPointF(0, 0), size);
        for (const Chart chart : {Chart::Time, Chart::Map, Chart::LightLoad, Chart::TimeWithBank, Chart::Bank}) {
            paint(painter, area, chart, empty, none, 0, 0);
            paint(painter, area, chart, empty, none, 0, 100000000);
            paint(painter, area, chart, extreme, extremeResult, extreme.recorded.front().start,
                extreme.recorded.back().start + 1, extremeBank);
            paint(painter, area, chart, activeOnly, activeResult, 0, minuteOf(dayNumber({2050, 12, 31}), 0), noBank);
        }
    }
}

// A day leading by a hair (30 kWh and 0.01 kvarh leading a slot): the power
// factor at the top of its scale, the leading marks over it stay within the
// plot, clear of the units written over its corners.
void TestIntervalCharts::leadingMarksUnderTheUnits()
{
    std::string text = "日時,有効電力量,無効電力量\n";
    const int day = dayNumber({2025, 10, 6});
    for (int slot = 1; slot <= 48; ++slot)
        text += minuteText(minuteOf(day, slot * 30)) + ",30,-0.01\n";
    const IntervalData data = readIntervalRecords({}, recordsOf(text));
    const QSize size(900, 360);
    RecordingDevice device(size);
    {
        QPainter painter(&device);
        paint(painter, QRectF(QPointF(0, 0), size), Chart::Time, data, analysed(data), minuteOf(day, 0),
            minuteOf(day + 1, 0));
    }
    int units = 0;
    for (const PaintRecorder::Text& unit : device.recorder().texts) {
        if (unit.text != QStringLiteral("kW") && unit.text != QStringLiteral("％"))
            continue;
        ++units;
        for (const QPolygonF& stroke : device.recorder().strokes)
            for (const QPointF& point : stroke)
                QVERIFY2(!unit.box.adjusted(1, 1, -1, -1).contains(point), qPrintable(unit.text));
    }
    QCOMPARE(units, 2);
}

// In the map, a leading cell is hatched and a lagging one is not, whatever
// their shade: the leading nights of the two weeks hold dark pixels amid
// light ones, the lagging days do not.
void TestIntervalCharts::leadingToldApartWithoutColour()
{
    const IntervalData data = twoWeeks();
    const IntervalResult result = analysed(data);
    QImage image(960, 400, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paint(painter, QRectF(0, 0, 960, 400), Chart::Map, data, result, 0, 0);
    }
    // Tuesday's row (the second), at 3:00 (night, leading) and 12:00 (day, lagging).
    const QFontMetricsF metrics(QFont(QStringLiteral("IPAGothic"), 9));
    const qreal line = metrics.height();
    const qreal left = metrics.horizontalAdvance(QStringLiteral("祝")) + line;
    const QRectF plot(left, line * 3.4, 960 - left - line / 2, 400 - line * 5);
    const auto levels = [&](int hour) {
        std::set<int> seen;
        const int x0 = int(plot.left() + plot.width() * hour / 24) + 2;
        const int y0 = int(plot.top() + plot.height() / 8 * 1) + 2;
        for (int x = x0; x < x0 + 10; ++x)
            for (int y = y0; y < y0 + 10; ++y)
                seen.insert(qGray(image.pixel(x, y)) / 64);
        return seen.size();
    };
    QVERIFY(levels(3) >= 2);  // hatched
    QCOMPARE(levels(12), std::size_t(1)); // plain
}

// The band of the steps reads without colour: on a Tuesday it holds ink
// under the day, when the steps are in, and none under the night.
void TestIntervalCharts::stepsBandWithoutColour()
{
    const IntervalData data = twoWeeks();
    const IntervalResult result = analysed(data);
    const BankResult bank = bankOn(data, result);
    QCOMPARE(bank.totals.back(), 40);
    const Minute from = minuteOf(dayNumber({2025, 10, 7}), 0);
    QImage image(960, 400, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paint(painter, QRectF(0, 0, 960, 400), Chart::TimeWithBank, data, result, from, from + MinutesADay, bank);
    }
    // The plot as drawFrame makes it, with the time chart's room at either side.
    const QFont font(QStringLiteral("IPAGothic"), 9);
    const QFontMetricsF metrics(font);
    const qreal line = metrics.height();
    const qreal left = metrics.horizontalAdvance(QStringLiteral("00,000")) + line / 2;
    const qreal right = metrics.horizontalAdvance(QStringLiteral("100")) + line / 2;
    const QRectF plot(left, line * 3.4, 960 - left - right, 400 - line * 5);
    const auto inkAt = [&](int hour) {
        const int x = int(plot.left() + plot.width() * (hour * 60 + 15) / MinutesADay);
        return !inkColumns(image, QRect(x - 1, int(plot.bottom()) - 6, 3, 4), Qt::white).empty();
    };
    QVERIFY(inkAt(12));
    QVERIFY(!inkAt(3));
    QVERIFY(!inkAt(23));
}

QTEST_MAIN(TestIntervalCharts)
#include "test_interval_charts.moc"
