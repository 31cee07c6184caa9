/*
 * Lays out a report table in points and paints it on a printer or into a PDF file. layoutOf
 * measures the text once; setUpPage uses the result to choose the orientation, and printReport to
 * scale the table, split it into pages and draw it. Table pages come first and figure pages after
 * them, under the same heading and one running page count. Set the printer's paper before
 * setUpPage, and call setUpPage before printReport, which takes the page as it finds it.
 */
#include "reportwindows/reportprinter.h"

#include "ui/datetext.h"
#include "ui/fonts.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace {

constexpr int TablePointSize = 9;
constexpr int TitlePointSize = 12;
constexpr double CellPadding = 4; // points
constexpr double PointsPerInch = 72;
constexpr double MarginMillimeters = 18;
constexpr double SignatureLineWidth = 150; // points
// Text measured for the screen runs a little wider on paper.
constexpr double PaperWidening = 1.1;

// Everything is laid out in points and drawn through a scale to the printer's resolution.
struct Layout
{
    QFont font;
    QFont bold;
    QFont title;
    QList<double> widths; // of each column
    QList<bool> upright; // header text turned to run upwards
    double rowHeight = 0;
    double headerHeight = 0;
    double headingHeight = 0;
    double footerHeight = 0;
    double signatureHeight = 0; // with the space above it
    double tableWidth = 0;
};

// An empty cell counts as a number, and so does one missing from a short row, since value() then
// gives an invalid QVariant. A table without rows passes too, which is why layoutOf tests for rows
// separately.
bool holdsNumbersOnly(const ReportTable& table, int column)
{
    return std::all_of(table.rows.cbegin(), table.rows.cend(), [column](const QVariantList& row) {
        const QVariant& cell = row.value(column);
        return !cell.isValid() || cell.typeId() == QMetaType::LongLong;
    });
}

// Measures every cell and header to find the column widths, then derives the heights from the
// fonts. The drawing functions take their positions from this result, so a change of font or
// padding must be made here as well as there.
Layout layoutOf(const ReportTable& table)
{
    Layout layout;
    // Pixel sizes, since the painter's scale turns one unit into one point.
    layout.font = installedFont(QStringLiteral("Sylfaen"), TablePointSize);
    layout.font.setPixelSize(TablePointSize);
    layout.font.setHintingPreference(QFont::PreferNoHinting);
    // Any spacing keeps the shaper from joining letters into ligatures that a PDF reader
    // cannot turn back into text.
    layout.font.setLetterSpacing(QFont::AbsoluteSpacing, 0.05);
    // Copied only after the size, hinting and spacing are set, so that the bold and title fonts
    // share them.
    layout.bold = layout.font;
    layout.bold.setBold(true);
    layout.title = layout.font;
    layout.title.setPixelSize(TitlePointSize);
    layout.title.setBold(true);
    const QFontMetricsF metrics(layout.font);
    const QFontMetricsF boldMetrics(layout.bold);
    const QFontMetricsF titleMetrics(layout.title);
    layout.rowHeight = metrics.height() + CellPadding;
    double upright = 0;
    for (int column = 0; column < table.columns.size(); ++column) {
        double cells = 0;
        for (const QVariantList& row : table.rows)
            cells = std::max(cells, metrics.horizontalAdvance(cellText(row.value(column))) * PaperWidening);
        const double header = boldMetrics.horizontalAdvance(table.columns.at(column)) * PaperWidening;
        // A column of marks is narrow; its subject's name runs upwards instead of widening it.
        const bool turned = holdsNumbersOnly(table, column) && header > 2 * std::max(cells, metrics.height())
            && column > 0 && !table.rows.isEmpty();
        layout.upright.append(turned);
        if (turned)
            upright = std::max(upright, header);
        // A turned header needs only its line height across the column. With a line height of 12,
        // marks 10 wide and a header 60 long, 60 exceeds 2 * 12, so the header is turned and the
        // column is 12 + 2 * 4 = 20 wide instead of 68. The header row becomes 60 + 8 = 68 high.
        const double content = turned ? std::max(cells, boldMetrics.height()) : std::max(cells, header);
        layout.widths.append(content + 2 * CellPadding);
    }
    layout.headerHeight = std::max(boldMetrics.height(), upright) + CellPadding * 2;
    // Room for the two title lines and two plain lines of drawHeading, the gap between them, and
    // one more gap above the table. Keep it in step with that function.
    layout.headingHeight = titleMetrics.height() * 2 + metrics.height() * 2 + CellPadding * 2;
    layout.footerHeight = metrics.height() + CellPadding;
    layout.signatureHeight = metrics.height() * 3;
    for (const double width : layout.widths)
        layout.tableWidth += width;
    return layout;
}

QSizeF pageSizeInPoints(const QPrinter& printer)
{
    // The paint rectangle leaves out the margins, and the painter's origin lies at its corner.
    return printer.pageLayout().paintRect(QPageLayout::Point).size();
}

// The scale that narrows the table (and everything with it) to the page's width.
double fitting(const Layout& layout, const QSizeF& page)
{
    // Never enlarges a narrow table. A table without columns has width 0 and must not be divided
    // by.
    return layout.tableWidth > 0 ? std::min(1.0, page.width() / layout.tableWidth) : 1.0;
}

void drawHeading(QPainter& painter, const ReportTable& table, const Layout& layout, double width)
{
    const ReportHeading& heading = table.heading;
    const QFontMetricsF titleMetrics(layout.title);
    const QFontMetricsF metrics(layout.font);
    double y = 0;
    painter.setFont(layout.title);
    painter.drawText(QRectF(0, y, width, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, heading.school);
    y += titleMetrics.height();
    painter.setFont(layout.font);
    painter.drawText(QRectF(0, y, width, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     heading.region + QStringLiteral(", ") + heading.state);
    painter.drawText(QRectF(0, y, width, metrics.height()), Qt::AlignRight | Qt::AlignVCenter, dateText(heading.date));
    y += metrics.height() + CellPadding;
    painter.setFont(layout.title);
    painter.drawText(QRectF(0, y, width, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, table.title);
    y += titleMetrics.height();
    painter.setFont(layout.font);
    painter.drawText(QRectF(0, y, width, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, table.subject);
}

void drawHeaderRow(QPainter& painter, const ReportTable& table, const Layout& layout, double top)
{
    painter.setFont(layout.bold);
    double x = 0;
    for (int column = 0; column < table.columns.size(); ++column) {
        const QRectF cell(x, top, layout.widths.at(column), layout.headerHeight);
        // The fill comes before the border, which it would otherwise partly cover.
        painter.fillRect(cell, QColor(235, 235, 235));
        painter.drawRect(cell);
        if (layout.upright.at(column)) {
            painter.save();
            // After moving to the bottom left corner and turning by -90 degrees, x runs up the
            // cell and y runs across it. That is why the text rectangle takes the cell's height as
            // its width, and why left alignment starts the name at the bottom.
            painter.translate(cell.bottomLeft());
            painter.rotate(-90);
            painter.drawText(QRectF(CellPadding, 0, cell.height() - 2 * CellPadding, cell.width()),
                             Qt::AlignLeft | Qt::AlignVCenter, table.columns.at(column));
            painter.restore();
        } else {
            painter.drawText(cell.adjusted(CellPadding, 0, -CellPadding, 0), Qt::AlignLeft | Qt::AlignBottom,
                             table.columns.at(column));
        }
        x += layout.widths.at(column);
    }
}

void drawRow(QPainter& painter, const QVariantList& row, const Layout& layout, double top)
{
    painter.setFont(layout.font);
    double x = 0;
    // Goes by the layout's columns and not the row's length, so a short row still gets all its
    // boxes.
    for (int column = 0; column < layout.widths.size(); ++column) {
        const QRectF cell(x, top, layout.widths.at(column), layout.rowHeight);
        painter.drawRect(cell);
        const QVariant& value = row.value(column);
        // Whole numbers line up at the right; other values, and empty cells, are set at the left.
        const Qt::Alignment alignment = value.typeId() == QMetaType::LongLong ? Qt::AlignRight | Qt::AlignVCenter
                                                                              : Qt::AlignLeft | Qt::AlignVCenter;
        painter.drawText(cell.adjusted(CellPadding, 0, -CellPadding, 0), alignment, cellText(value));
        x += layout.widths.at(column);
    }
}

// "Տնօրեն ________ Name Surname" at the foot of the table, for the director to sign.
void drawSignature(QPainter& painter, const ReportHeading& heading, const Layout& layout, double top)
{
    const QFontMetricsF metrics(layout.font);
    // drawText with a point places the text's baseline there, so the descent is taken off to keep
    // the letters' tails within the signature's height.
    const double baseline = top + layout.signatureHeight - metrics.descent() - CellPadding;
    const QString label = QStringLiteral("Տնօրեն");
    painter.setFont(layout.font);
    painter.drawText(QPointF(0, baseline), label);
    const double lineStart = metrics.horizontalAdvance(label) * PaperWidening + 2 * CellPadding;
    painter.drawLine(QPointF(lineStart, baseline), QPointF(lineStart + SignatureLineWidth, baseline));
    painter.drawText(QPointF(lineStart + SignatureLineWidth + 2 * CellPadding, baseline), heading.director);
}

} // namespace

void setUpPage(QPrinter& printer, const ReportTable& table)
{
    printer.setPageMargins(QMarginsF(MarginMillimeters, MarginMillimeters, MarginMillimeters, MarginMillimeters),
                           QPageLayout::Millimeter);
    // Portrait is set first, so that the width below is measured on an upright page whatever the
    // printer had before. On A4, 210 - 2 * 18 = 174 mm gives about 493 points; a wider table goes
    // to landscape with about 740 points. Only what exceeds that is scaled down by printReport.
    printer.setPageOrientation(QPageLayout::Portrait);
    if (layoutOf(table).tableWidth > pageSizeInPoints(printer).width())
        printer.setPageOrientation(QPageLayout::Landscape);
}

// Returns the number of pages drawn, at least 1, or 0 when painting cannot begin. Pages are
// counted before anything is drawn, because each footer shows the total.
int printReport(const ReportTable& table, QPrinter& printer)
{
    const Layout layout = layoutOf(table);
    const QSizeF paper = pageSizeInPoints(printer);
    const double scale = fitting(layout, paper);
    // Dividing by the scale gives the page's size in unscaled table units, so more rows fit on a
    // page when the table is narrowed. A table 600 wide on a page of 500 by 700 has scale 5/6, and
    // is laid out on 600 by 840.
    QSizeF page = paper / scale; // in the table's own points
    const double tableTop = layout.headingHeight;
    const double body = page.height() - tableTop - layout.headerHeight - layout.footerHeight;
    // At least one row per page, even where the body is lower than a row; the divisions below need
    // a number above 0.
    const int rowsPerPage = std::max(1, int(std::floor(body / layout.rowHeight)));
    int tablePages = 0;
    if (!table.columns.isEmpty()) {
        // Rounds up, and gives a table without rows one page for its header and signature. With 40
        // rows per page, 81 rows make (81 + 39) / 40 = 3 pages with 1 row on the last. 80 rows
        // make 2 full pages, so the test below adds a third that has no rows but carries the
        // signature.
        tablePages = std::max<int>(1, int((table.rows.size() + rowsPerPage - 1) / rowsPerPage));
        const qsizetype rowsOnLastPage = table.rows.size() - qsizetype(tablePages - 1) * rowsPerPage;
        // The signature is never parted from the page it belongs under: a full last page passes it on.
        if (double(rowsOnLastPage) * layout.rowHeight + layout.signatureHeight > body)
            ++tablePages;
    }
    // A table with neither columns nor figures still prints one page with its heading.
    const int pages = std::max(1, tablePages + int(table.figurePages.size()));

    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    // Joins two scales: from points to the printer's dots, and the narrowing of the table. At 1200
    // dots per inch and scale 1, a point is 1200 / 72, about 16.7 dots.
    const double toDevice = printer.resolution() / PointsPerInch * scale;
    painter.scale(toDevice, toDevice);
    painter.setPen(QPen(Qt::black, 0.5));
    // Holds page by reference, so it follows the new size that the figure pages assign to it.
    const auto drawFooter = [&](int pageIndex) {
        painter.setFont(layout.font);
        painter.drawText(QRectF(0, page.height() - layout.footerHeight, page.width(), layout.footerHeight),
                         Qt::AlignRight | Qt::AlignBottom, QStringLiteral("%1 / %2").arg(pageIndex + 1).arg(pages));
    };
    for (int pageIndex = 0; pageIndex < tablePages; ++pageIndex) {
        // begin() has already opened the first page, so only later ones are asked for.
        if (pageIndex > 0)
            printer.newPage();
        drawHeading(painter, table, layout, page.width());
        drawHeaderRow(painter, table, layout, tableTop);
        double y = tableTop + layout.headerHeight;
        const qsizetype first = qsizetype(pageIndex) * rowsPerPage;
        const qsizetype last = std::min<qsizetype>(table.rows.size(), first + rowsPerPage);
        for (qsizetype r = first; r < last; ++r, y += layout.rowHeight)
            drawRow(painter, table.rows.at(r), layout, y);
        // y has moved past the last row by now, so the signature stands right under the table, or
        // under the header row when the page has no rows.
        if (pageIndex == tablePages - 1)
            drawSignature(painter, table.heading, layout, y);
        drawFooter(pageIndex);
    }
    // The figures stand on portrait pages of their own, at their own size. A PDF file turns its
    // page; a printer or the preview, whose pages all take the first one's shape, get the portrait
    // figures narrowed to a landscape page's height.
    if (tablePages > 0 && !table.figurePages.isEmpty() && printer.outputFormat() == QPrinter::PdfFormat)
        printer.setPageOrientation(QPageLayout::Portrait);
    for (int pageIndex = tablePages; pageIndex < pages; ++pageIndex) {
        if (pageIndex > 0)
            printer.newPage();
        const double pointsToDevice = printer.resolution() / PointsPerInch;
        // Drops the table's narrowing, so that the figures and their heading are drawn in true
        // points.
        painter.resetTransform();
        painter.scale(pointsToDevice, pointsToDevice);
        // Measured again for each page, after newPage(), because the orientation may have changed
        // since the table.
        page = pageSizeInPoints(printer);
        drawHeading(painter, table, layout, page.width());
        if (const qsizetype figure = pageIndex - tablePages; figure < table.figurePages.size()) {
            const double below = tableTop + layout.footerHeight;
            const QSizeF portrait(std::min(page.width(), page.height()), std::max(page.width(), page.height()) - below);
            // The figure is laid out for a portrait page and narrowed only if the real page is
            // lower. With 90 points taken by heading and footer, a landscape page of 740 by 493
            // lays it out as 493 by 650 and scales it by 403 / 650 = 0.62; a portrait page of 493
            // by 740 gives exactly 1.
            const double narrowing = std::min(1.0, (page.height() - below) / portrait.height());
            // Saving and restoring keeps the figure's shift, scale, pen and font from reaching the
            // footer and the next page.
            painter.save();
            painter.translate(0, tableTop);
            painter.scale(narrowing, narrowing);
            table.figurePages.at(figure)(painter, QRectF(QPointF(0, 0), portrait));
            painter.restore();
        }
        drawFooter(pageIndex);
    }
    painter.end();
    return pages;
}

QString writePdf(const ReportTable& table, const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Fixed before setUpPage, whose choice of orientation depends on the paper's width.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setCreator(QStringLiteral("Varkemo"));
    printer.setDocName(table.title + QStringLiteral(", ") + table.subject);
    printer.setOutputFileName(path);
    setUpPage(printer, table);
    // Looks for the file only after printReport has ended its painter, which completes the PDF. An
    // empty result means success.
    if (printReport(table, printer) == 0 || !QFileInfo(path).isFile())
        return QStringLiteral("the file cannot be written");
    return {};
}
