/*
 * Draws the valuations of a game as a line, with further series for mistakes, blunders and the
 * position shown. Zeigen refills the series from the analysis; after that the points of linie_ are
 * what AktuellSetzen, PunktPosition and mousePressEvent search. Their common key is x, the number
 * of moves played before a position. A click just emits StellungGewaehlt, and the ring moves when
 * AktuellSetzen is called. Speichern renders the view as it stands.
 */
#include "app/valuation_chart.h"

#include <QBuffer>
#include <QChart>
#include <QFile>
#include <QFileInfo>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>
#include <cmath>

#include "core/atomic_file.h"
#include "game/game_analysis.h"

namespace orvane {

namespace {

QScatterSeries* Punkte(const QString& name, const QColor& farbe, double groesse) {
    auto* s = new QScatterSeries;
    s->setName(name);
    s->setColor(farbe);
    s->setBorderColor(farbe.darker(130));
    s->setMarkerSize(groesse);
    return s;
}

} // namespace

BewertungsGrafik::BewertungsGrafik(QWidget* parent) : QChartView(parent) {
    setObjectName(QStringLiteral("BewertungsGrafik"));
    auto* chart = new QChart;
    chart->setTitle(tr("Bewertung aus Sicht von Weiß"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    linie_ = new QLineSeries;
    linie_->setName(tr("Bewertung (Steine)"));
    linie_->setPointsVisible(true);
    null_ = new QLineSeries;
    null_->setColor(Qt::gray);
    fehler_ = Punkte(tr("Fehler ?"), QColor(255, 140, 0), 11);
    patzer_ = Punkte(tr("Patzer ??"), QColor(220, 0, 0), 13);
    // A ring, so that the mark of the position shown stays visible inside it.
    aktuellPunkt_ = Punkte(tr("Gezeigte Stellung"), QColor(30, 90, 255), 20);
    aktuellPunkt_->setColor(Qt::transparent);
    QPen ring(QColor(30, 90, 255));
    ring.setWidth(3);
    aktuellPunkt_->setPen(ring);
    for (QAbstractSeries* s :
         {static_cast<QAbstractSeries*>(null_), static_cast<QAbstractSeries*>(linie_),
          static_cast<QAbstractSeries*>(fehler_), static_cast<QAbstractSeries*>(patzer_),
          static_cast<QAbstractSeries*>(aktuellPunkt_)})
        chart->addSeries(s);
    xAchse_ = new QValueAxis;
    xAchse_->setTitleText(tr("Züge"));
    xAchse_->setLabelFormat(QStringLiteral("%d"));
    xAchse_->setRange(0, 1);
    // The anchor and the interval set in Zeigen take effect with dynamic ticks alone.
    xAchse_->setTickType(QValueAxis::TicksDynamic);
    xAchse_->setTickAnchor(0);
    yAchse_ = new QValueAxis;
    yAchse_->setTitleText(tr("Vorteil Weiß (Steine)"));
    yAchse_->setRange(-kGrafikRand, kGrafikRand);
    // One tick per whole unit: a margin of 5 would give 11 ticks, from -5 to 5.
    yAchse_->setTickCount(int(2 * kGrafikRand) + 1);
    yAchse_->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(xAchse_, Qt::AlignBottom);
    chart->addAxis(yAchse_, Qt::AlignLeft);
    // A series can be attached to an axis only once both belong to the chart, so this loop follows
    // addSeries and addAxis.
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(xAchse_);
        s->attachAxis(yAchse_);
    }
    // The zero line is no entry of the legend.
    chart->legend()->markers(null_).first()->setVisible(false);
    // The legend shows the position on the board as the graph marks it: a blue ring.
    for (QLegendMarker* m : chart->legend()->markers(aktuellPunkt_)) {
        m->setShape(QLegend::MarkerShapeCircle);
        m->setBrush(Qt::transparent);
        m->setPen(ring);
    }
    // The view starts with a default chart of its own and gives up its ownership when
    // another one is set: it is deleted here, or it would outlive the view.
    QChart* vorgabe = this->chart();
    setChart(chart);
    delete vorgabe;
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(420, 260);
}

// Rebuilds everything from the analysis. One that has not begun leaves the lists empty, which
// clears the graph, and the range 0 to 1 keeps the axis from collapsing.
void BewertungsGrafik::Zeigen(const PartieAnalyse& a) {
    QList<QPointF> punkte, fehler, patzer;
    int letzte = 1;
    if (a.Begonnen()) {
        const double stein = a.Einstellungen().PunkteJeStein;
        for (int n = 1; n <= a.StellungenAnzahl(); ++n) {
            const auto w = a.WertFuerWeiss(n);
            // A position without a value gets neither point nor mark; the line then joins its
            // neighbours directly.
            if (!w) continue;
            // Positions count from 1 and x from 0, so the starting position lies at x = 0 and
            // position 5 at x = 4.
            const QPointF p(n - 1, GrafikWert(*w, stein));
            punkte.append(p);
            if (n >= 2) {
                // Move n - 1 led to position n, so its mark sits on the position it produced. The
                // first position has no such move.
                const Markierung m = a.Zug(n - 1).Marke;
                if (m == Markierung::Fehler) fehler.append(p);
                if (m == Markierung::Patzer) patzer.append(p);
            }
        }
        letzte = std::max(1, a.ZuegeAnzahl());
    }
    linie_->replace(punkte);
    fehler_->replace(fehler);
    patzer_->replace(patzer);
    null_->replace(QList<QPointF>{{0, 0}, {double(letzte), 0}});
    xAchse_->setRange(0, letzte);
    // Ticks at 1, 2, 5, 10, 20, 50 ... moves, at most about ten of them.
    double abstand = 1;
    // With 84 moves the distance goes 1, 2, 5 (84 / 5 is 16.8, still above 10) and then 10, where
    // 8.4 ends the search: a tick every 10 moves.
    for (double stufe = 1; letzte / abstand > 10; stufe *= 10)
        for (double f : {1.0, 2.0, 5.0})
            if (letzte / abstand > 10) abstand = f * stufe;
    xAchse_->setTickInterval(abstand);
    // The points have been replaced, so the ring must be placed anew for the x kept in aktuell_.
    AktuellSetzen(aktuell_);
}

// x is kept even if no point lies there. The ring is then empty, and appears once a later Zeigen
// brings that point.
void BewertungsGrafik::AktuellSetzen(int x) {
    aktuell_ = x;
    QList<QPointF> p;
    for (const QPointF& q : linie_->points())
        if (int(std::lround(q.x())) == x) p.append(q);
    aktuellPunkt_->replace(p);
}

// Gives the place of a point in the view's coordinates, or QPoint(0, 0) when x has no point.
QPoint BewertungsGrafik::PunktPosition(int x) const {
    for (const QPointF& q : linie_->points())
        if (int(std::lround(q.x())) == x) return mapFromScene(chart()->mapToPosition(q, linie_));
    return {};
}

void BewertungsGrafik::mousePressEvent(QMouseEvent* ev) {
    const QPointF szene = mapToScene(ev->position().toPoint());
    // Other buttons, clicks outside the plot area and an empty line go to the base class. Past
    // this test there is at least one point, so bester cannot stay -1.
    if (ev->button() != Qt::LeftButton || !chart()->plotArea().contains(szene) ||
        linie_->count() == 0) {
        QChartView::mousePressEvent(ev);
        return;
    }
    // Height plays no part: a click anywhere above or below a point can choose it.
    const double x = chart()->mapToValue(szene, linie_).x();
    // The nearest position that has a point.
    int bester = -1;
    double abstand = 0;
    // With points at 3, 4 and 7, a click at 5.2 has distances 2.2, 1.2 and 1.8 and picks 4. The
    // strict comparison gives a tie to the earlier point.
    for (const QPointF& q : linie_->points()) {
        const double d = std::abs(q.x() - x);
        if (bester < 0 || d < abstand) {
            bester = int(std::lround(q.x()));
            abstand = d;
        }
    }
    emit StellungGewaehlt(bester);
    ev->accept();
}

// Answers an empty string on success, otherwise the reason for the user. The file is first touched
// by SchreibeAtomar, so a picture that cannot be made leaves an existing file as it was.
QString BewertungsGrafik::Speichern(const QString& datei) {
    // The picture is made in memory and then replaces the file in one step.
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    // The ending decides the format regardless of case; a name with another ending or none gets
    // PNG data.
    if (QFileInfo(datei).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
        QSvgGenerator svg;
        svg.setOutputDevice(&puffer);
        svg.setSize(size());
        svg.setViewBox(rect());
        svg.setTitle(chart()->title());
        QPainter p;
        if (!p.begin(&svg)) return tr("das Bild lässt sich nicht erzeugen");
        render(&p);
        // The generator completes the SVG when painting ends, so end() must come before the bytes
        // are read.
        if (!p.end()) return tr("das Bild lässt sich nicht erzeugen");
    } else if (!grab().save(&puffer, "PNG")) {
        return tr("das Bild lässt sich nicht erzeugen");
    }
    // The span just points into bytes, which must not change until the write has returned.
    const auto* anfang = reinterpret_cast<const uint8_t*>(bytes.constData());
    const SchreibErgebnis e =
        SchreibeAtomar(QFile::encodeName(datei).toStdString(),
                       std::span<const uint8_t>(anfang, std::size_t(bytes.size())));
    return e ? QString() : QString::fromStdString(SchreibGrund(e));
}

} // namespace orvane
