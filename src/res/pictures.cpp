/*
 * Draws the program's icons and bitmaps with QPainter instead of loading image files. A drawing
 * function works in a 32 by 32 grid, drawnImage scales it to the wanted pixel size, and the result
 * becomes a QPixmap or one size of a QIcon. The work is split in two: QImages can be made on a
 * worker thread, while the conversion to pixmaps is left to the thread that asks for the icon.
 * IconInDrawing uses this split to draw ahead of need.
 */
#include "res/pictures.h"

#include "res/resourceids.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <functional>
#include <optional>

namespace {

using Drawing = std::function<void(QPainter&)>;

// Every picture is drawn on a square design grid of this many units and scaled to the pixmap.
constexpr qreal DesignUnits = 32.0;

// Uses QImage and no QPixmap, because pixmaps belong to the GUI thread and this function also runs
// on a worker.
QImage drawnImage(int pixels, const Drawing& draw)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so without the fill the unpainted parts would show
    // garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on the drawing functions work in grid units: 16 pixels give a scale of 0.5 and 128
    // pixels a scale of 4.
    painter.scale(pixels / DesignUnits, pixels / DesignUnits);
    draw(painter);
    return image;
}

QPixmap render(int pixels, const Drawing& draw)
{
    return QPixmap::fromImage(drawnImage(pixels, draw));
}

// One page of an open book, from the spine in the middle to its outer edge.
QPainterPath bookPage(qreal outerEdge)
{
    constexpr qreal Spine = 16;
    // The sign mirrors the curve about the spine: an outer edge of 29 puts the control points at x
    // 20 and 25, an edge of 3 puts them at 12 and 7.
    const qreal outwards = outerEdge > Spine ? 1 : -1;
    QPainterPath page;
    page.moveTo(Spine, 8);
    page.cubicTo(Spine + 4 * outwards, 5.5, Spine + 9 * outwards, 5.5, outerEdge, 6.5);
    page.lineTo(outerEdge, 25);
    page.cubicTo(Spine + 9 * outwards, 24, Spine + 4 * outwards, 24, Spine, 26.5);
    page.closeSubpath();
    return page;
}

void drawRegister(QPainter& painter)
{
    // An open class register: blue cover, two ruled pages and a red ribbon.
    const QColor cover(0x1f, 0x4e, 0x8c);
    painter.setPen(QPen(cover.darker(130), 0.8));
    painter.setBrush(cover);
    painter.drawRoundedRect(QRectF(1.5, 6.5, 29, 21), 1.5, 1.5);

    // The gradient spans the whole grid, so both pages share it: white near the spine, from about
    // x 15 to 17, and greyer towards the outer edges.
    QLinearGradient paper(0, 0, 32, 0);
    paper.setColorAt(0.0, QColor(0xe8, 0xe8, 0xe0));
    paper.setColorAt(0.47, Qt::white);
    paper.setColorAt(0.53, Qt::white);
    paper.setColorAt(1.0, QColor(0xe8, 0xe8, 0xe0));
    painter.setPen(QPen(QColor(0x80, 0x80, 0x78), 0.6));
    painter.setBrush(paper);
    painter.drawPath(bookPage(3));
    painter.drawPath(bookPage(29));

    painter.setPen(QPen(QColor(0x6f, 0x95, 0xc9), 0.7));
    // Gives four ruled lines on each page, at y 11, 14, 17 and 20; the 0.6 makes them dip towards
    // the spine.
    for (qreal y = 11; y < 23; y += 3) {
        painter.drawLine(QPointF(5, y), QPointF(14, y + 0.6));
        painter.drawLine(QPointF(18, y + 0.6), QPointF(27, y));
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xc6, 0x28, 0x28));
    painter.drawPolygon(QPolygonF({{21, 6.8}, {24, 6.6}, {24, 31}, {22.5, 29.3}, {21, 31}}));
}

void drawInformation(QPainter& painter)
{
    QPainterPath bubble;
    bubble.addEllipse(QRectF(2, 1.5, 28, 22));
    QPainterPath tail;
    tail.addPolygon(QPolygonF({{8, 19}, {5, 30}, {15, 22}}));
    tail.closeSubpath();
    // Merging the shapes removes the outline where the tail meets the ellipse; drawn separately,
    // the border would cut across the bubble.
    bubble = bubble.united(tail);
    painter.setPen(QPen(QColor(0x60, 0x68, 0x78), 1.0));
    painter.setBrush(Qt::white);
    painter.drawPath(bubble);

    const QColor blue(0x1d, 0x5f, 0xc8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(blue);
    painter.drawEllipse(QPointF(16, 6.8), 2.1, 2.1);
    painter.drawRoundedRect(QRectF(14.2, 10, 3.6, 10.5), 1.0, 1.0);
    // With the wider bar below, this short bar gives the stem the serifs of a printed letter i.
    painter.drawRect(QRectF(12.8, 10, 3, 1.6));
    painter.drawRect(QRectF(12.8, 19, 6.4, 1.6));
}

void drawWarning(QPainter& painter)
{
    QPainterPath triangle;
    triangle.moveTo(16, 2.5);
    triangle.lineTo(30, 28.5);
    triangle.lineTo(2, 28.5);
    triangle.closeSubpath();
    painter.setPen(QPen(QColor(0x8a, 0x6a, 0x00), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(0xf5, 0xc2, 0x11));
    painter.drawPath(triangle);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(14.3, 10, 3.4, 10.5), 1.2, 1.2);
    painter.drawEllipse(QPointF(16, 24.2), 1.9, 1.9);
}

void drawNewPage(QPainter& painter)
{
    painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.6));
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF({{6.5, 2.5}, {19.5, 2.5}, {26.5, 9.5}, {26.5, 29.5}, {6.5, 29.5}}));
    painter.setBrush(QColor(0xd8, 0xd8, 0xd8));
    // Painted over the slanted corner of the page, this triangle looks like the folded-down paper.
    painter.drawPolygon(QPolygonF({{19.5, 2.5}, {19.5, 9.5}, {26.5, 9.5}}));
}

void drawOpenFolder(QPainter& painter)
{
    const QColor edge(0x9a, 0x6a, 0x00);
    painter.setPen(QPen(edge, 1.4));
    painter.setBrush(QColor(0xe8, 0xb0, 0x30));
    painter.drawPolygon(QPolygonF({{2.5, 26.5}, {2.5, 6.5}, {11, 6.5}, {13.5, 9.5}, {25.5, 9.5}, {25.5, 13.5}}));
    painter.setBrush(QColor(0xff, 0xd4, 0x5c));
    // The front flap is drawn last so that it covers the lower part of the folder's back.
    painter.drawPolygon(QPolygonF({{2.5, 26.5}, {8, 13.5}, {30, 13.5}, {24.5, 26.5}}));
}

void drawHelp(QPainter& painter)
{
    painter.setPen(QPen(QColor(0x12, 0x44, 0x96), 1.2));
    painter.setBrush(QColor(0x2a, 0x6a, 0xd0));
    painter.drawEllipse(QRectF(1.5, 1.5, 29, 29));

    // The question mark is drawn, not set in a font: loading a font for one glyph slowed the
    // start-up.
    QPainterPath hook;
    hook.moveTo(10.5, 12.5);
    // Angles count anticlockwise from three o'clock, so this starts at the left, 180, and sweeps
    // 240 degrees clockwise over the top to the lower right, near (18.75, 16.8). The next curve
    // leads from there back to the middle.
    hook.arcTo(QRectF(10.5, 6.5, 11, 11), 180, -240);
    hook.quadTo(16, 17.5, 16, 20);
    painter.setPen(QPen(Qt::white, 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without NoBrush the open hook would be filled as if its ends were joined.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(hook);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(16, 25), 2.2, 2.2);
}

// Two chevrons pointing along the toolbar, to the buttons that did not fit.
void drawMoreButtons(QPainter& painter)
{
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    for (const qreal x : {8.0, 17.0})
        painter.drawPolyline(QPolygonF({{x, 8}, {x + 7, 16}, {x, 24}}));
}

void drawMoreButtonsDown(QPainter& painter)
{
    // The same chevrons turned a quarter clockwise.
    painter.translate(DesignUnits, 0);
    // Together with the shift this maps (x, y) to (32 - y, x), which keeps the drawing inside the
    // grid: the chevron tip at (15, 16) lands on (16, 15) and points down.
    painter.rotate(90);
    drawMoreButtons(painter);
}

// A grey disc with a white cross.
void drawClearText(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x80, 0x80, 0x80));
    painter.drawEllipse(QRectF(4, 4, 24, 24));
    painter.setPen(QPen(Qt::white, 3.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(11.5, 11.5), QPointF(20.5, 20.5));
    painter.drawLine(QPointF(20.5, 11.5), QPointF(11.5, 20.5));
}

struct IconDesign
{
    Drawing draw;
    QList<int> sizes;
};

// Pairs an icon id with its drawing and the pixel sizes to make; an unknown id gives nullopt.
std::optional<IconDesign> iconDesign(int id)
{
    switch (id) {
    case ResourceId::MainIcon:
        return IconDesign {drawRegister, {16, 24, 32, 48, 64, 128}};
    case ResourceId::InformationIcon:
        return IconDesign {drawInformation, {32}};
    case ResourceId::WarningIcon:
        return IconDesign {drawWarning, {32}};
    default:
        return std::nullopt;
    }
}

// Images only: they may be drawn on any thread.
QList<QImage> drawnImages(const IconDesign& design)
{
    QList<QImage> images;
    for (const int size : design.sizes)
        images.append(drawnImage(size, design.draw));
    return images;
}

// Creates pixmaps, so it has to run on the GUI thread.
QIcon iconOf(const QList<QImage>& images)
{
    QIcon icon;
    for (const QImage& image : images)
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

QIcon iconOf(const Drawing& draw, const QList<int>& sizes)
{
    return iconOf(drawnImages({draw, sizes}));
}

// An unknown id gives an empty list, from which iconOf makes a null icon.
QList<QImage> resourceIconImages(int id)
{
    const std::optional<IconDesign> design = iconDesign(id);
    return design ? drawnImages(*design) : QList<QImage>();
}

} // namespace

QIcon resourceIcon(int id)
{
    return iconOf(resourceIconImages(id));
}

// std::launch::async starts the drawing at once on another thread rather than at the first get().
// The future of such a call waits in its destructor, so destroying this object early blocks until
// the drawing is done.
IconInDrawing::IconInDrawing(int id)
    : m_images(std::async(std::launch::async, resourceIconImages, id))
{
}

QIcon IconInDrawing::icon()
{
    // get() empties the future, so valid() is true for the first call only; later calls return the
    // stored icon without waiting.
    if (m_images.valid())
        m_icon = iconOf(m_images.get());
    return m_icon;
}

QPixmap resourceBitmap(int id)
{
    constexpr int BitmapSize = 16;
    switch (id) {
    case ResourceId::NewBitmap:
        return render(BitmapSize, drawNewPage);
    case ResourceId::OpenBitmap:
        return render(BitmapSize, drawOpenFolder);
    case ResourceId::HelpBitmap:
        return render(BitmapSize, drawHelp);
    default:
        return {};
    }
}

QIcon toolbarExtensionIcon(Qt::Orientation orientation)
{
    // The chevrons point to the right for a horizontal toolbar and down for a vertical one.
    return iconOf(orientation == Qt::Horizontal ? drawMoreButtons : drawMoreButtonsDown, {16, 32});
}

QIcon clearTextIcon()
{
    return iconOf(drawClearText, {16, 32});
}
