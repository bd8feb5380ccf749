#include "calculation/steps.h"
#include "forms/ui/font.h"
#include "forms/ui/text_engine.h"
#include "report/screen_texts.h"
#include "report/ui/report_page.h"
#include "sc/sizing_result.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QApplication>
#include <QtTest>

using namespace kandelo;

namespace {

// A text of the screens drawn in the design font at the power figure's size.
QImage drawn(bool bold)
{
    QImage image(320, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(forms::gothicFont(14.25, bold));
    painter.setPen(Qt::black);
    painter.drawText(6, 34, QStringLiteral("90.00 力率"));
    return image;
}

// The worked example's report, worked out as the screens work it out, with
// no window (Wine gives the system's platform without a display, but no window).
report::Report workedExampleReport()
{
    program::Calculation c;
    calculation::start(c);
    for (const char* figure : {"100000", "48430"})
        calculation::enterFigure(c, figure);
    const pf::PfScreen pf = calculation::powerFactor(c);
    calculation::startImprovement(c);
    for (const char* figure : {"392", "95"})
        calculation::enterFigure(c, figure);
    sc::SizingResult sizing;
    sizing.texts = calculation::sizing(c, pf.lblPf, sc::ReactorSixCaption, true).texts;
    if (sizing.texts.table)
        sc::takeTable(sizing, *sizing.texts.table);
    return report::buildReport(report::screenTexts(pf), report::screenTexts(sizing, c), "2026年12月13日 9:00");
}

qint64 ink(const QImage& image)
{
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += 255 - qGray(image.pixel(x, y));
    return sum;
}

} // namespace

class TestCarriedFont : public QObject {
    Q_OBJECT

private slots:
    void boldIsTheSameFaceThickened();
    void pdfBodyInTheRegularFace();
};

// Where ＭＳ Ｐゴシック is missing, the design font is the IPA P Gothic, bold
// where the design is bold: the bold text is the regular one thickened, the
// same face throughout (no other face taken for its Latin letters), and
// visibly heavier.
void TestCarriedFont::boldIsTheSameFaceThickened()
{
    if (QFontDatabase::families().contains(QStringLiteral("MS PGothic")))
        QSKIP("This system has the design font itself");
    const QString family = QFontInfo(forms::gothicFont(12)).family();
    QVERIFY2(family == u"IPAPGothic" || family == u"IPA Pゴシック", qPrintable(family));
    const QImage regular = drawn(false);
    const QImage bold = drawn(true);
    QVERIFY2(ink(bold) > ink(regular) * 115 / 100, qPrintable(QStringLiteral("%1 %2").arg(ink(bold)).arg(ink(regular))));
    int strokes = 0;
    int covered = 0;
    for (int y = 0; y < regular.height(); ++y)
        for (int x = 0; x < regular.width(); ++x)
            if (qGray(regular.pixel(x, y)) < 128) {
                ++strokes;
                covered += qGray(bold.pixel(x, y)) < 200;
            }
    QVERIFY2(covered >= strokes * 95 / 100, qPrintable(QStringLiteral("%1 of %2").arg(covered).arg(strokes)));
}

// The sizing report as a PDF embeds the regular face, by its own name, for
// its body: not the bold alone, which would set the whole page bold.
void TestCarriedFont::pdfBodyInTheRegularFace()
{
    if (QFontDatabase::families().contains(QStringLiteral("MS PGothic")))
        QSKIP("This system has the design font itself");
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(600);
        report::paintReportPage(writer, workedExampleReport(), pf::TwipPoint{});
    }
    QStringList fonts;
    const QRegularExpression baseFont(QStringLiteral("/BaseFont\\s*/(?:[A-Z]{6}\\+)?([^\\s/<>\\[\\]]+)"));
    for (auto match = baseFont.globalMatch(QString::fromLatin1(pdf.data())); match.hasNext();)
        fonts << match.next().captured(1);
    QVERIFY2(fonts.contains(QStringLiteral("IPAPGothic")), qPrintable(fonts.join(u' ')));
}

int main(int argc, char* argv[])
{
#ifdef Q_OS_WIN
    // The system's own platform, whose text engines the program chooses from
    // (Wine gives one without a display).
    qunsetenv("QT_QPA_PLATFORM");
#endif
    // As the program starts.
    forms::chooseTextEngine();
    QApplication application(argc, argv);
    forms::loadCarriedFont();
    QApplication::setFont(forms::gothicFont(12));
    TestCarriedFont test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_carried_font.moc"
