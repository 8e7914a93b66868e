// The graph of a game analysis: the valuation of every valued position seen by White,
// drawn with Qt Charts over the moves (x = the number of moves played, 0 the start),
// with the marked moves as red (blunder) and orange (mistake) dots at the position they
// led to and the position shown on the board as a blue dot. A click picks the nearest
// position; the graph can be written as PNG or SVG.
#pragma once

#include <QChartView>
#include <QString>

class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace orvane {

class PartieAnalyse;

class BewertungsGrafik : public QChartView {
    Q_OBJECT
  public:
    explicit BewertungsGrafik(QWidget* parent = nullptr);

    // Draws the analysis (only its valued positions); an analysis not begun empties it.
    void Zeigen(const PartieAnalyse& a);
    // Marks position x (the number of moves played); -1 marks nothing.
    void AktuellSetzen(int x);
    int Aktuell() const { return aktuell_; }
    // Pixel position of the point of position x in the widget's coordinates (for tests
    // and tooltips); a null point when x has no point.
    QPoint PunktPosition(int x) const;
    // Writes the graph as PNG or, for a name ending in ".svg", as SVG, replacing the file
    // in one step. Empty on success, otherwise the reason in a few German words.
    QString Speichern(const QString& datei);

    QLineSeries* Linie() const { return linie_; }
    QScatterSeries* Fehler() const { return fehler_; }
    QScatterSeries* Patzer() const { return patzer_; }

  signals:
    // A click on the plot: the position x nearest to it that has a point.
    void StellungGewaehlt(int x);

  protected:
    void mousePressEvent(QMouseEvent* ev) override;

  private:
    QLineSeries* linie_;
    QLineSeries* null_;
    QScatterSeries* fehler_;
    QScatterSeries* patzer_;
    QScatterSeries* aktuellPunkt_;
    QValueAxis* xAchse_;
    QValueAxis* yAchse_;
    int aktuell_ = -1;
};

} // namespace orvane
