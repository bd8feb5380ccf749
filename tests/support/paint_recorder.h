/*
 * Records each text item as a device-space box and each polygon as a stroke, and draws nothing.
 * RecordingDevice hands its one PaintRecorder to any QPainter begun on it, so the records build up
 * across paintings until cleared. Tests read texts and strokes through recorder() after painting
 * and can test each stroke against a text box with crosses().
 */
#pragma once

// A paint device that keeps where each text and each stroke was drawn, to
// find texts printed over one another or crossed by a line.

#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <vector>

class PaintRecorder final : public QPaintEngine {
public:
    struct Text {
        QRectF box;
        QString text;
    };

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // Lines, paths, rectangles and markers all come here as polygons.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        // Points go through the painter's transform, so strokes and text boxes share device
        // coordinates.
        QPolygonF stroke;
        for (int at = 0; at < count; ++at)
            stroke << painter()->transform().map(points[at]);
        // Closing a polygon by repeating its first point lets crosses() check its last edge;
        // polylines and two-point shapes stay open.
        if (mode != PolylineMode && count > 2)
            stroke << stroke.front();
        strokes.push_back(stroke);
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QPointF at = painter()->transform().map(p);
        // The box spans from ascent above the baseline to descent below it, as wide as the item's
        // advance.
        texts.push_back({QRectF(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent()), item.text()});
    }
    Type type() const override { return QPaintEngine::User; }

    // Whether a stroke passes through the box.
    static bool crosses(const QPolygonF& stroke, const QRectF& box)
    {
        const QLineF edges[] = {{box.topLeft(), box.topRight()}, {box.topRight(), box.bottomRight()},
            {box.bottomRight(), box.bottomLeft()}, {box.bottomLeft(), box.topLeft()}};
        for (qsizetype at = 0; at < stroke.size(); ++at) {
            // A vertex inside the box counts; otherwise a segment must cut one of the four edges,
            // so a stroke wholly outside never crosses.
            if (box.contains(stroke[at]))
                return true;
            if (at == 0)
                continue;
            const QLineF segment(stroke[at - 1], stroke[at]);
            for (const QLineF& edge : edges)
                if (segment.intersects(edge, nullptr) == QLineF::BoundedIntersection)
                    return true;
        }
        return false;
    }

    std::vector<Text> texts;
    std::vector<QPolygonF> strokes;
};

class RecordingDevice final : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size)
        : size_(size)
    {
    }
    // The engine is mutable so this const override can return it.
    QPaintEngine* paintEngine() const override { return &engine_; }
    PaintRecorder& recorder() const { return engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // With a ratio of 1 this is the scale factor itself.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSize size_;
    mutable PaintRecorder engine_;
};
