/*
 * Shows the opening library's figures segment by segment and lets the user choose which segments
 * to calculate and how deep. A changed box or depth runs its handler, which adjusts the dependent
 * controls and then recounts: the library's segments and the settings read from the controls
 * become texts in zellen_, and the grid paints its figures from those. A resize measures the
 * grid's font, places the grid, then the strip of controls, then the panels above, and hands the
 * board its new size. While the window is busy, the buttons follow its activity, so a long action
 * keeps the library it works on.
 */
#include "app/library_page.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "library/library.h"
#include "library/maintenance.h"

namespace orvane {

namespace {

constexpr int kRand = 8;
const QColor kGruen(0, 128, 0);
const QColor kRot(255, 0, 0);

QPushButton* Knopf(const QString& text, QWidget* parent, const char* name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLabel* FettesLabel(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Works on a copy of the palette and sets it back, so the widget's other colours stay. A label
// draws its text in the WindowText role.
void Textfarbe(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

} // namespace

// Rows 0 to 6 get white and greys, the rows below cream tones. Column 1 is tested first because it
// is odd and would otherwise take the darker shade of columns 3, 5 and so on. For example, column
// 4 is white in row 6 and (255, 251, 240) in row 7.
QColor BibZellFarbe(int spalte, int zeile) {
    const bool oben = zeile <= 6;
    if (spalte == 1) return oben ? QColor(239, 239, 239) : QColor(255, 245, 221);
    if (spalte % 2 == 0) return oben ? QColor(Qt::white) : QColor(255, 251, 240);
    return oben ? QColor(222, 222, 222) : QColor(255, 240, 200);
}

// Everything but optionen is kept as a reference and must outlive the page. The order matters: the
// strip exists before SpaltenAnlegen puts controls on it, and those exist before ZellenFuellen
// reads them through Einstellungen.
LibraryPage::LibraryPage(Bibliothek& bib, TBrettClass& brett,
                         std::function<ZeichenOptionen()> optionen, const ProgrammDateien& dateien,
                         Beschaeftigung& beschaeftigung, Reporter& meldungen, QWidget* parent)
    : QWidget(parent), bib_(bib), brett_(brett), optionen_(std::move(optionen)), dateien_(dateien),
      beschaeftigung_(beschaeftigung), meldungen_(meldungen) {
    setObjectName(QStringLiteral("BibSheet"));

    BibPanel = new QWidget(this);
    BibPanel->setObjectName(QStringLiteral("BibPanel"));
    BibPB = new BrettBox(BibPanel);
    BibPB->setObjectName(QStringLiteral("BibPB"));
    // The options are fetched anew for each drawing, so a changed option shows at the next redraw
    // without the page being told.
    BibPB->Zeichnen = [this](QImage& bild) {
        BrettZeichner(brett_, bild, optionen_()).ZeichneBib();
    };

    BibGruppe = new QGroupBox(tr("Bibliothek..."), this);
    BibGruppe->setObjectName(QStringLiteral("BibGruppe"));
    BibOeffnen = Knopf(tr("öffnen..."), BibGruppe, "BibOeffnen");
    BibSpeichern = Knopf(tr("speichern..."), BibGruppe, "BibSpeichern");
    SBibBut = Knopf(tr("Einträge einlesen..."), BibGruppe, "SBibBut");
    BibSpClose = new QCheckBox(tr("Speichern beim Schließen"), BibGruppe);
    BibSpClose->setObjectName(QStringLiteral("BibSpClose"));
    BibSpClose->setChecked(true);
    BibLoeschen = Knopf(tr("vollständig löschen"), BibGruppe, "BibLoeschen");
    InaktivBut = Knopf(tr("inaktive Züge löschen"), BibGruppe, "InaktivBut");
    Sicherung = Knopf(tr("Installationsbibliothek wiederherstellen"), BibGruppe, "Sicherung");
    CheckButn = Knopf(tr("Check"), BibGruppe, "CheckButn");
    CheckLab = new QLabel(BibGruppe);
    CheckLab->setObjectName(QStringLiteral("CheckLab"));
    auto* spalte = new QVBoxLayout(BibGruppe);
    for (QWidget* w :
         std::initializer_list<QWidget*>{BibOeffnen, BibSpeichern, SBibBut, BibSpClose, BibLoeschen,
                                         InaktivBut, Sicherung, CheckButn, CheckLab})
        spalte->addWidget(w);
    // The stretch takes the spare height, which keeps the controls packed at the top.
    spalte->addStretch(1);
    CheckButn->hide();
    CheckLab->hide();

    BerechnungPanel = new BibBerechnungPanel(this);

    BibGrid = new MemStepGrid(this);
    BibGrid->setObjectName(QStringLiteral("BibGrid"));
    BibGrid->ZeilenSetzen(kBibGridZeilen);
    // One column more than there are segments, because column 0 holds the captions: segment s
    // stands in column s + 1 throughout the page.
    BibGrid->SpaltenSetzen(kBibSegmentAnzahl + 1);
    BibGrid->FesteSetzen(0, 1);
    // The captions are stored in the grid itself. The figures are not; they stay in zellen_, and
    // BibZelle joins the two.
    for (int r = 0; r < kBibGridZeilen; ++r)
        BibGrid->ZellTextSetzen(0, r, QString::fromStdString(BibGridZeilenTitel(r)));
    BibGrid->ZeichneZelle = [this](QPainter& p, int c, int r, const QRect& z) {
        ZeichneZelle(p, c, r, z);
    };
    connect(BibGrid->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &LibraryPage::BibGridTopLeftChanged);

    streifenRahmen_ = new QWidget(this);
    SpaltenStreifen = new QWidget(streifenRahmen_);
    SpaltenStreifen->setObjectName(QStringLiteral("SpaltenStreifen"));
    CBAktivKoppl = new QCheckBox(tr("Einzelauswahl"), this);
    CBAktivKoppl->setObjectName(QStringLiteral("CBAktivKoppl"));
    CBAktivKoppl->hide();
    SpaltenAnlegen();

    connect(BibOeffnen, &QPushButton::clicked, this, &LibraryPage::BibOeffnenClick);
    connect(BibSpeichern, &QPushButton::clicked, this, &LibraryPage::BibSpeichernClick);
    connect(BibLoeschen, &QPushButton::clicked, this, &LibraryPage::BibLoeschenClick);
    connect(InaktivBut, &QPushButton::clicked, this, &LibraryPage::InaktivButClick);
    connect(Sicherung, &QPushButton::clicked, this, &LibraryPage::SicherungClick);
    connect(CheckButn, &QPushButton::clicked, this, &LibraryPage::CheckButnClick);
    connect(SBibBut, &QPushButton::clicked, this, &LibraryPage::SBibButClick);
    connect(&beschaeftigung_, &Beschaeftigung::Geaendert, this, &LibraryPage::TaetigkeitZeigen);

    DateiWaehlen = [this](bool speichern) {
        const QString filter = tr("Bibliothek (*.bib)");
        QFileDialog d(this, speichern ? tr("Bibliothek speichern") : tr("Bibliothek öffnen"),
                      DialogOrdner(), filter);
        // Saving accepts a name that does not exist yet, opening asks for an existing file. A name
        // typed without a suffix gets one, so "test" becomes "test.bib".
        d.setAcceptMode(speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        d.setFileMode(speichern ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        d.setDefaultSuffix(QStringLiteral("bib"));
        // Saving replaces an existing file without asking.
        if (speichern) d.setOption(QFileDialog::DontConfirmOverwrite);
        // Cancelling gives an empty string, which the handlers take as "do nothing". The test for
        // an empty list guards first(), which needs at least one element.
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
        return d.selectedFiles().first();
    };
    SBibWaehlen = [this] {
        QFileDialog d(this, tr("Einträge einlesen"), DialogOrdner(), tr("Bibliothek (*.sbib)"));
        d.setAcceptMode(QFileDialog::AcceptOpen);
        d.setFileMode(QFileDialog::ExistingFile);
        d.setDefaultSuffix(QStringLiteral("sbib"));
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
        return d.selectedFiles().first();
    };
    // Laid out on the first resize, when the window has created everything the board's
    // drawing reads.
    ZellenFuellen();
}

// BibPB is a child widget, so the QWidget base deletes it after the page's own members are gone.
// Its drawing function captures the page and would then reach a destroyed optionen_.
LibraryPage::~LibraryPage() {
    // The board view outlives the page.
    BibPB->Zeichnen = nullptr;
}

// Runs once, from the constructor. The last segment gets a caption but no box or spin edit, so
// Einstellungen has no entry for it either.
void LibraryPage::SpaltenAnlegen() {
    for (int s = 0; s < kBibSpaltenAnzahl; ++s) {
        BibSpalte& sp = BibSpalten[std::size_t(s)];
        sp.Label = FettesLabel(QString::fromStdString(BibSegmentTitel(s)), SpaltenStreifen);
        sp.Label->setObjectName(QStringLiteral("BibLabel%1").arg(s));
        Textfarbe(sp.Label, kGruen);
        sp.Aktiv = new QCheckBox(tr("aktiv"), SpaltenStreifen);
        sp.Aktiv->setObjectName(QStringLiteral("BibAktiv%1").arg(s));
        sp.Aktiv->setProperty("Tag", s);
        sp.Tiefe = new QSpinBox(SpaltenStreifen);
        sp.Tiefe->setObjectName(QStringLiteral("BibTiefe%1").arg(s));
        sp.Tiefe->setProperty("Tag", s);
        sp.Tiefe->setRange(2, 16);
        // Set before the signals are connected below; otherwise filling in the defaults would tick
        // the boxes and recount the library for each segment.
        sp.Tiefe->setValue(BibStandardTiefe[std::size_t(s)]);
        sp.Tiefe->setToolTip(tr("Mindest Denktiefe"));
        // A box changed by the coupling runs the same handler again; that is how the
        // rule reaches every segment of the block.
        connect(sp.Aktiv, &QCheckBox::toggled, this, [this, s] { BspCBClick(s); });
        connect(sp.Tiefe, &QSpinBox::valueChanged, this, [this, s] { BspSEChange(s); });
    }
    Label18 =
        FettesLabel(QString::fromStdString(BibSegmentTitel(kBibLetztesSegment)), SpaltenStreifen);
    Label18->setObjectName(QStringLiteral("BibLabel18"));
}

// A row or column outside the grid gives an empty text. Column 5, for example, reads zellen_[4],
// the texts of segment 4.
QString LibraryPage::BibZelle(int spalte, int zeile) const {
    if (zeile < 0 || zeile >= kBibGridZeilen) return {};
    if (spalte == 0) return BibGrid->ZellText(0, zeile);
    if (spalte < 1 || spalte > kBibSegmentAnzahl) return {};
    return zellen_[std::size_t(spalte) - 1][std::size_t(zeile)];
}

BibSeitenEinstellungen LibraryPage::Einstellungen() const {
    BibSeitenEinstellungen e;
    for (int s = 0; s < kBibSpaltenAnzahl; ++s) {
        e.Aktiv[std::size_t(s)] = BibSpalten[std::size_t(s)].Aktiv->isChecked();
        e.Tiefe[std::size_t(s)] = BibSpalten[std::size_t(s)].Tiefe->value();
    }
    return e;
}

// The texts are renewed first so that the repaint already shows them. Timers and other events that
// are not user input are still delivered here, so their handlers can run before this call returns.
void LibraryPage::AktualisiereBibGrid() {
    ZellenFuellen();
    // The page repaints while a long operation runs; user input waits for its end.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Counts the library once with the current settings, then formats every cell from that one result.
// The viewport is merely marked for repainting and no events run, which is why the constructor can
// call this while the page is still being built.
void LibraryPage::ZellenFuellen() {
    const BibGridZahlen z = ZaehleBibliothek(bib_.BibSegmente, Einstellungen());
    for (int s = 0; s < kBibSegmentAnzahl; ++s)
        for (int r = 0; r < kBibGridZeilen; ++r)
            zellen_[std::size_t(s)][std::size_t(r)] =
                QString::fromStdString(BibGridText(z[std::size_t(s)], s, r));
    BibGrid->viewport()->update();
}

void LibraryPage::SegmentEinstellungenZeigen(const TBibSegmente& segmente) {
    // The values as the file holds them: the handlers would couple the boxes.
    for (int s = 0; s < kBibSpaltenAnzahl; ++s) {
        BibSpalte& sp = BibSpalten[std::size_t(s)];
        // Both blockers last until the end of this pass, so neither BspSEChange nor BspCBClick
        // runs. That leaves the label's colour to be set by hand below and the grid's recount to
        // the caller.
        const QSignalBlocker a(sp.Aktiv), t(sp.Tiefe);
        // The spin edit clamps to its range of 2 to 16: a stored 0 would show as 2.
        sp.Tiefe->setValue(segmente[std::size_t(s)].BibTiefe);
        sp.Aktiv->setChecked(segmente[std::size_t(s)].BibAktiv);
        LabelFarbe(s);
    }
}

// Red marks a depth below the segment's default; a depth equal to it stays green.
void LibraryPage::LabelFarbe(int s) {
    const BibSpalte& sp = BibSpalten[std::size_t(s)];
    Textfarbe(sp.Label, sp.Tiefe->value() < BibStandardTiefe[std::size_t(s)] ? kRot : kGruen);
}

// With segments 0 to 3 active, ticking 6 also ticks 4 and 5; clearing 2 afterwards leaves 0 and 1.
// The nested handler calls come to an end because setChecked sends no signal for a box already in
// the wanted state.
void LibraryPage::BspCBClick(int t) {
    // Without "Einzelauswahl" the active segments form one block from segment 0.
    if (!CBAktivKoppl->isChecked()) {
        if (BibSpalten[std::size_t(t)].Aktiv->isChecked()) {
            for (int s = 0; s < t; ++s)
                BibSpalten[std::size_t(s)].Aktiv->setChecked(true);
        } else {
            for (int s = t + 1; s < kBibSpaltenAnzahl; ++s)
                BibSpalten[std::size_t(s)].Aktiv->setChecked(false);
        }
    }
    AktualisiereBibGrid();
}

// Choosing a depth also activates the segment. If its box was off, ticking it runs BspCBClick,
// which without "Einzelauswahl" activates the lower segments too. If it was already on, no signal
// comes, so the recount at the end is needed here.
void LibraryPage::BspSEChange(int s) {
    BibSpalten[std::size_t(s)].Aktiv->setChecked(true);
    LabelFarbe(s);
    AktualisiereBibGrid();
}

void LibraryPage::ZeichneZelle(QPainter& p, int c, int r, const QRect& z) {
    if (c < 1) return; // the captions are drawn as a fixed column
    // Pen, font and clipping are changed below, and the painter belongs to the grid.
    p.save();
    p.fillRect(z, BibZellFarbe(c, r));
    const QString text = BibZelle(c, r);
    if (!text.isEmpty()) {
        p.setFont(BibGrid->font());
        p.setPen(Qt::black);
        // Right-aligned text wider than the column would run out to the left over the neighbouring
        // cell; the clip cuts it off at the cell's edge.
        p.setClipRect(z);
        // Right-aligned, with the width of two blanks free at the right edge.
        const int frei = QFontMetrics(BibGrid->font()).horizontalAdvance(QStringLiteral("  "));
        p.drawText(z.adjusted(0, 0, -frei, 0), Qt::AlignRight | Qt::AlignVCenter, text);
    }
    p.restore();
}

void LibraryPage::resizeEvent(QResizeEvent* ev) {
    QWidget::resizeEvent(ev);
    Anordnen();
}

// Works from the bottom up: the grid's height decides where the strip stands, and the strip
// decides how much height the panels get. The column width and row height are set first because
// the later steps use them.
void LibraryPage::Anordnen() {
    const int m = kRand;
    // Columns 1 to 19 as wide as "1.234.567.987" in the grid's font, column 0 as 38 "x".
    const QFontMetrics fm(BibGrid->font());
    spaltenBreite_ = fm.horizontalAdvance(QStringLiteral("1.234.567.987"));
    BibGrid->StandardBreiteSetzen(spaltenBreite_);
    BibGrid->SpaltenBreiteSetzen(0, fm.horizontalAdvance(QString(38, QLatin1Char('x'))));
    BibGrid->ZeilenHoeheSetzen(fm.height() + 4);

    // The grid at the bottom, with all 24 rows when the page is high enough.
    const int rahmen = 2 * BibGrid->frameWidth();
    const int leiste = BibGrid->horizontalScrollBar()->sizeHint().height();
    const int ideal = kBibGridZeilen * (BibGrid->ZeilenHoehe() + 1) + rahmen + leiste;
    const BibSpalte& sp0 = BibSpalten[0];
    sp0.Label->adjustSize();
    // Segment 0 stands for all columns. The 4 is the sum of the two gaps of 2 pixels that
    // StreifenAnordnen leaves between label, box and spin edit.
    const int streifenHoehe =
        sp0.Label->height() + sp0.Aktiv->sizeHint().height() + sp0.Tiefe->sizeHint().height() + 4;
    // The panels above keep the height their buttons and lines need (on a 768-pixel screen
    // they were squeezed until the buttons' texts were cut off); the grid scrolls instead.
    const int obenMin = std::max(
        {160, BibGruppe->minimumSizeHint().height(), BerechnungPanel->minimumSizeHint().height()});
    // The three margins lie above the panels, below them and under the grid. With height 600,
    // strip 70, obenMin 160 and ideal 500, the grid gets 600 - 24 - 70 - 160 = 346 and the panels
    // exactly 160. At height 800 it gets its ideal 500 and the panels 206. On a very low page the
    // minimum of four rows wins, and the panels shrink below obenMin.
    const int gridHoehe = std::max(4 * BibGrid->ZeilenHoehe(),
                                   std::min(ideal, height() - 3 * m - streifenHoehe - obenMin));
    const int gridOben = height() - m - gridHoehe;
    BibGrid->setGeometry(m, gridOben, std::max(1, width() - 2 * m), gridHoehe);

    // The strip over the scrolling columns; "Einzelauswahl" over the captions.
    const int streifenOben = gridOben - streifenHoehe;
    // The left edge of the first scrolling column: the viewport's offset inside the grid, then the
    // caption column and one pixel.
    const int links = BibGrid->x() + BibGrid->viewport()->x() + BibGrid->SpaltenBreite(0) + 1;
    streifenRahmen_->setGeometry(
        links, streifenOben, std::max(1, BibGrid->x() + BibGrid->width() - links), streifenHoehe);
    CBAktivKoppl->adjustSize();
    CBAktivKoppl->move(BibGrid->x() + m, streifenOben + sp0.Label->height() + 2);
    StreifenAnordnen();

    // Board, the panel "Bibliothek..." and the building panel above.
    const int obenHoehe = std::max(1, streifenOben - 2 * m);
    // At most a third of the page and at most one and a half times the height: with width 1200 and
    // height 206 the board is min(400, 309) = 309 wide.
    const int brettBreite = std::max(1, std::min(width() / 3, obenHoehe * 3 / 2));
    BibPanel->setGeometry(m, m, brettBreite, obenHoehe);
    BibPB->setGeometry(0, 0, brettBreite, obenHoehe);
    // The board, its box and its picture must get the same size. The rectangle is set before
    // ZarkeKoordinaten runs, and the redraw comes last so that it meets the new measures.
    brett_.CanvasRect = {0, 0, brettBreite, obenHoehe};
    brett_.ZarkeKoordinaten();
    BibPB->BildGroesseSetzen(QSize(brettBreite, obenHoehe));
    BibPB->Neuzeichnen();
    const QSize gruppe = BibGruppe->sizeHint();
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 before the margin.
    BibGruppe->setGeometry(BibPanel->geometry().right() + 1 + m, m, gruppe.width(), obenHoehe);
    const int rechts = BibGruppe->geometry().right() + 1 + m;
    BerechnungPanel->setGeometry(rechts, m, std::max(1, width() - rechts - m), obenHoehe);
}

void LibraryPage::StreifenAnordnen() {
    // Segment s stands above grid column s + 1: the label and the spin edit centred on
    // the column, the box at its left edge plus the width of "xxxxx.".
    const int w = spaltenBreite_;
    const int einzug = fontMetrics().horizontalAdvance(QStringLiteral("xxxxx."));
    const int h = streifenRahmen_->height();
    for (int s = 0; s < kBibSpaltenAnzahl; ++s) {
        const BibSpalte& sp = BibSpalten[std::size_t(s)];
        // Columns advance by their width plus one pixel: at width 90, segment 3 starts at 273.
        const int x = s * (w + 1);
        sp.Label->adjustSize();
        sp.Label->move(x + (w - sp.Label->width()) / 2, 0);
        sp.Aktiv->adjustSize();
        sp.Aktiv->move(x + einzug, sp.Label->height() + 2);
        // At least 48 pixels wide, but no wider than the column, so neighbouring spin edits cannot
        // overlap.
        const int tb = std::min(w, std::max(sp.Tiefe->sizeHint().width(), 48));
        sp.Tiefe->setGeometry(x + (w - tb) / 2, sp.Aktiv->y() + sp.Aktiv->height() + 2, tb,
                              sp.Tiefe->sizeHint().height());
    }
    Label18->adjustSize();
    Label18->move(kBibLetztesSegment * (w + 1) + (w - Label18->width()) / 2, 0);
    SpaltenStreifen->resize(kBibSegmentAnzahl * (w + 1), h);
    // A new column width shifts the strip even when the grid has not scrolled, so its position is
    // worked out again.
    BibGridTopLeftChanged();
}

// With column 1 leftmost the strip stands at 0. With column 4 leftmost and a width of 90 it moves
// to -3 * 91 = -273, which brings segment 3 to the frame's left edge.
void LibraryPage::BibGridTopLeftChanged() {
    // The strip's left edge = (1 - first visible column) x (default column width + 1).
    SpaltenStreifen->move((1 - BibGrid->LinkeSpalte()) * (spaltenBreite_ + 1), 0);
}

void LibraryPage::ExpertenModusZeigen() {
    CBAktivKoppl->show();
    CheckButn->show();
    CheckLab->show();
}

void LibraryPage::TaetigkeitZeigen(Taetigkeit t) {
    const bool frei = t == Taetigkeit::Keine;
    const bool erstellung = t == Taetigkeit::Erstellung;
    // Qt disables the children of a disabled group whatever their own state. The group therefore
    // stays enabled during a building run, for the sake of BibSpClose, and the buttons are
    // switched off one by one below. During any other activity the whole group is off.
    BibGruppe->setEnabled(frei || erstellung);
    // A building run holds indices into the library: nothing may replace or reindex it.
    for (QWidget* w :
         std::initializer_list<QWidget*>{BibOeffnen, BibSpeichern, SBibBut, BibLoeschen, InaktivBut,
                                         Sicherung, CheckButn, BerechnungPanel->BibErstellen})
        w->setEnabled(frei);
    BerechnungPanel->Stoppen->setEnabled(frei || erstellung);
}

QString LibraryPage::DialogOrdner() const {
    return dateien_.Ordner;
}

} // namespace orvane
