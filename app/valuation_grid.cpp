/*
 * Lays out and paints a grid whose fixed rows and columns stay put while the rest scrolls by whole
 * cells. The scroll bars hold the scroll state: their values count rows and columns, not pixels,
 * and the first scrolled row and column are derived from them on demand. Setters that change
 * counts or sizes go through BereicheSetzen, which fits the ranges to the viewport and asks for a
 * repaint; painting and ZellRechteck share the same edge calculations. Set the counts before the
 * fixed ones, because FesteSetzen clamps to the counts then in force.
 */
#include "app/valuation_grid.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace orvane {

namespace {
constexpr int kLinie = 1; // grid line width
constexpr int kTextEinzug = 5;
} // namespace

// Red sits in the low byte: 0x00FFFF gives QColor(255, 255, 0), yellow.
QColor AusBGR(uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QFont TabellenSchrift() {
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    return f;
}

void FuelleZelle(QPainter& p, const QRect& r, const TabellenZelle& z) {
    if (!z.Gezeichnet) return;
    // Font, pen and clip set below must not carry over to what the caller draws next.
    p.save();
    p.fillRect(r, AusBGR(z.Farbe));
    if (!z.Text.empty()) {
        QFont f = TabellenSchrift();
        f.setBold(z.Fett);
        f.setItalic(z.Kursiv);
        p.setFont(f);
        p.setPen(Qt::black);
        p.setClipRect(r);
        p.drawText(r.adjusted(kTextEinzug, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(z.Text));
    }
    p.restore();
}

MemStepGrid::MemStepGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("MemStepTabelle"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
    setFont(TabellenSchrift());
}

void MemStepGrid::ZeilenSetzen(int anzahl) {
    // At least one row, so that the upper bound zeilen_ - 1 in FesteSetzen is not below 0, as
    // std::clamp requires.
    zeilen_ = std::max(1, anzahl);
    BereicheSetzen();
}

void MemStepGrid::SpaltenSetzen(int anzahl) {
    spalten_ = std::max(1, anzahl);
    BereicheSetzen();
}

void MemStepGrid::FesteSetzen(int zeilen, int spalten) {
    // One row and one column stay scrollable: with a single row, a request for 1 fixed row gives
    // 0.
    festeZeilen_ = std::clamp(zeilen, 0, zeilen_ - 1);
    festeSpalten_ = std::clamp(spalten, 0, spalten_ - 1);
    BereicheSetzen();
}

void MemStepGrid::StandardBreiteSetzen(int breite) {
    standardBreite_ = std::max(1, breite);
    breiten_.clear(); // as in a string grid: a new default width resets every column
    BereicheSetzen();
}

void MemStepGrid::SpaltenBreiteSetzen(int spalte, int breite) {
    breiten_[spalte] = std::max(1, breite);
    BereicheSetzen();
}

void MemStepGrid::ZeilenHoeheSetzen(int hoehe) {
    zeilenHoehe_ = std::max(1, hoehe);
    BereicheSetzen();
}

void MemStepGrid::ZellTextSetzen(int spalte, int zeile, const QString& text) {
    texte_[{spalte, zeile}] = text;
    viewport()->update();
}

int MemStepGrid::SpaltenBreite(int spalte) const {
    return breiten_.value(spalte, standardBreite_);
}

int MemStepGrid::ObersteZeile() const {
    // With 1 fixed row and the bar at 3, this is row 4.
    return festeZeilen_ + verticalScrollBar()->value();
}

int MemStepGrid::LinkeSpalte() const {
    return festeSpalten_ + horizontalScrollBar()->value();
}

void MemStepGrid::BereicheSetzen() {
    // The scroll ranges end where the last row and column are fully in view.
    const QSize v = viewport()->size();
    int fest = 0;
    for (int c = 0; c < festeSpalten_; ++c)
        fest += SpaltenBreite(c) + kLinie;
    // Walks back from the last column while the next one still fits beside the fixed ones. With 10
    // columns of 64, one of them fixed, and a viewport 300 wide, 65 + 3 * 65 = 260 fits and 325
    // does not, so links ends at 7 and the bar runs from 0 to 6.
    int links = spalten_, breite = fest;
    while (links > festeSpalten_ && breite + SpaltenBreite(links - 1) + kLinie <= v.width()) {
        --links;
        breite += SpaltenBreite(links) + kLinie;
    }
    horizontalScrollBar()->setRange(0, std::max(0, links - festeSpalten_));
    horizontalScrollBar()->setPageStep(std::max(1, spalten_ - links));

    const int h = zeilenHoehe_ + kLinie;
    // Rows share one height, so a division is enough, and a row cut off at the bottom does not
    // count. At least 1, so the last row can be scrolled to even when the fixed rows fill the
    // viewport.
    const int sichtbar = std::max(1, (v.height() - festeZeilen_ * h) / h);
    verticalScrollBar()->setRange(0, std::max(0, zeilen_ - festeZeilen_ - sichtbar));
    verticalScrollBar()->setPageStep(sichtbar);
    // A new size or count can change the picture without moving a bar, so the repaint is asked for
    // here.
    viewport()->update();
}

// For a fixed column the second loop does not run, since LinkeSpalte is at least festeSpalten_. A
// column scrolled out to the left would get the edge of the first scrolled one, so callers leave
// such columns out.
int MemStepGrid::SpaltenLinks(int spalte) const {
    int x = 0;
    for (int c = 0; c < std::min(spalte, festeSpalten_); ++c)
        x += SpaltenBreite(c) + kLinie;
    for (int c = LinkeSpalte(); c < spalte; ++c)
        x += SpaltenBreite(c) + kLinie;
    return x;
}

int MemStepGrid::ZeilenOben(int zeile) const {
    const int h = zeilenHoehe_ + kLinie;
    if (zeile < festeZeilen_) return zeile * h;
    // With 1 fixed row and row 4 on top, row 5 takes the third place, at 2 * h.
    return (festeZeilen_ + zeile - ObersteZeile()) * h;
}

QRect MemStepGrid::ZellRechteck(int spalte, int zeile) const {
    if (spalte < 0 || spalte >= spalten_ || zeile < 0 || zeile >= zeilen_) return {};
    if (spalte >= festeSpalten_ && spalte < LinkeSpalte()) return {};
    if (zeile >= festeZeilen_ && zeile < ObersteZeile()) return {};
    const QRect r(SpaltenLinks(spalte), ZeilenOben(zeile), SpaltenBreite(spalte), zeilenHoehe_);
    // A cell partly in view keeps its full rectangle, not one cut to the viewport.
    return r.intersects(viewport()->rect()) ? r : QRect();
}

void MemStepGrid::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    const QColor linie = palette().color(QPalette::Mid);
    const QColor knopf = palette().color(QPalette::Button);
    const QRect sicht = viewport()->rect();
    auto zeilen = [&](auto&& jede) {
        for (int r = 0; r < festeZeilen_; ++r)
            jede(r);
        // Runs until a row starts below the viewport, so a partly visible last row is drawn too.
        for (int r = ObersteZeile(); r < zeilen_ && ZeilenOben(r) < sicht.height(); ++r)
            jede(r);
    };
    zeilen([&](int r) {
        auto zelle = [&](int c) {
            const QRect z(SpaltenLinks(c), ZeilenOben(r), SpaltenBreite(c), zeilenHoehe_);
            // Grid lines right of and below the cell.
            p.fillRect(QRect(z.right() + 1, z.top(), kLinie, z.height() + kLinie), linie);
            p.fillRect(QRect(z.left(), z.bottom() + 1, z.width() + kLinie, kLinie), linie);
            const bool fest = r < festeZeilen_ || c < festeSpalten_;
            p.fillRect(z, fest ? knopf : palette().color(QPalette::Base));
            const QString text = ZellText(c, r);
            if (!text.isEmpty()) {
                p.save();
                p.setClipRect(z);
                p.setFont(font());
                p.setPen(palette().color(QPalette::ButtonText));
                p.drawText(z.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
                p.restore();
            }
            // The grid's own clip is lifted by now. State the cell painter leaves changed in p
            // carries over to the cells after it.
            if (ZeichneZelle) ZeichneZelle(p, c, r, z);
        };
        for (int c = 0; c < festeSpalten_; ++c)
            zelle(c);
        for (int c = LinkeSpalte(); c < spalten_ && SpaltenLinks(c) < sicht.width(); ++c)
            zelle(c);
    });
}

void MemStepGrid::resizeEvent(QResizeEvent* ev) {
    QAbstractScrollArea::resizeEvent(ev);
    BereicheSetzen();
}

void MemStepGrid::scrollContentsBy(int, int) {
    // The bars already hold the new position. Shifting the pixels would move the fixed cells
    // along, so everything is painted again.
    viewport()->update();
}

} // namespace orvane
