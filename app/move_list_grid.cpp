/*
 * Draws a two-column move list whose cells come from a callback, and tells a row chosen by the
 * user apart from one set by the program. The constructor installs the delegate, which asks the
 * grid's Zelle for the content of a cell when it paints it. Methods that change the rows or the
 * selection raise programmAuswahl_ meanwhile, and the currentCellChanged handler emits
 * ZeileGewaehlt only while that flag is down.
 */
#include "app/move_list_grid.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

namespace orvane {

// The colour value holds red in its lowest byte and blue in its third: 0x0000FF gives QColor(255,
// 0, 0), red.
QColor AlsQColor(ZellFarbe f) {
    const uint32_t bgr = FarbeBGR(f);
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

MovesGrid::MovesGrid(QWidget* parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("MovesGrid"));
    setColumnCount(2);
    setRowCount(2);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(35);
    horizontalHeader()->setStretchLastSection(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setAutoScroll(false);
    setItemDelegate(new ZugZellenDelegate(this));
    connect(this, &QTableWidget::currentCellChanged, this, [this](int zeile, int, int, int) {
        if (!programmAuswahl_ && zeile >= 0) emit ZeileGewaehlt(zeile);
    });
}

// Whole division drops a partly visible row: a viewport 100 pixels high with rows of 35 gives 2.
int MovesGrid::SichtbareZeilen() const {
    const int h = verticalHeader()->defaultSectionSize();
    return h > 0 ? viewport()->height() / h : 0;
}

// With ScrollPerItem the scroll bar counts rows, so its value is the index of the top row.
int MovesGrid::ObersteZeile() const {
    return verticalScrollBar()->value();
}

void MovesGrid::ObersteZeileSetzen(int zeile) {
    verticalScrollBar()->setValue(zeile);
}

void MovesGrid::ZeilenSetzen(int anzahl) {
    // Removing rows can move the current cell, which would otherwise be emitted as the user's
    // choice.
    programmAuswahl_ = true;
    setRowCount(anzahl);
    programmAuswahl_ = false;
}

void MovesGrid::ZeileAuswaehlen(int zeile) {
    programmAuswahl_ = true;
    if (zeile >= 0 && zeile < rowCount()) {
        const int oben = ObersteZeile();
        setCurrentCell(zeile, 1, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ObersteZeileSetzen(oben); // selecting does not scroll; the scroll rules decide
        horizontalScrollBar()->setValue(0);
    }
    programmAuswahl_ = false;
    // The grid's model does not notice when the content behind Zelle changes, so a repaint is
    // requested here, even for a row out of range.
    viewport()->update();
}

void MovesGrid::SpaltenBreitenSetzen() {
    const QFontMetrics fm(font());
    const int erste = fm.horizontalAdvance(QStringLiteral("123 | 12"));
    setColumnWidth(0, erste);
    setColumnWidth(1, std::max(10, width() - fm.horizontalAdvance(QStringLiteral("xxxxx"))));
}

void ZugZellenDelegate::paint(QPainter* p, const QStyleOptionViewItem& opt,
                              const QModelIndex& idx) const {
    if (!grid_->Zelle) return;
    const ZugZelle z = grid_->Zelle(idx.column(), idx.row());
    const QRect r = opt.rect;
    p->save();
    p->fillRect(r, AlsQColor(z.Hintergrund));
    QFont f = opt.font;
    if (z.Tahoma) f.setFamily(QStringLiteral("Tahoma"));
    p->setFont(f);
    p->setPen(AlsQColor(z.Schrift));
    const QFontMetrics fm(f);
    // QRect::bottom() is top + height - 1, so 1 is added to get the edge below the row: top 70 and
    // height 35 give 104 + 1 = 105.
    const int oben = ZellTextOben(r.top(), r.bottom() + 1, fm.height());
    p->drawText(QRect(r.left() + kZellTextEinzug, oben, r.width() - kZellTextEinzug, fm.height()),
                Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(z.Text));
    p->restore();
}

} // namespace orvane
