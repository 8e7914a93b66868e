/*
 * Turns the library's segments into the numbers and texts of a grid with one column per segment.
 * ZaehleBibliothek runs ZaehleBibSegment over the segments with the settings passed in,
 * BibGridWert picks one row's number from such a count, and BibGridText formats that number
 * through FormatiereZahl. The functions keep no state and only read the segments, so counts must
 * be taken again after the library changes.
 */
#include "library/page_figures.h"

#include <cmath>

#include "core/window_text.h"

namespace orvane {

BibSegmentZahlen ZaehleBibSegment(const TBibSegm& segment, int s, bool aktiv,
                                  int32_t mindestTiefe) {
    BibSegmentZahlen z;
    z.Anzahl = segment.BibCnt();
    if (s >= kBibLetztesSegment) return z;
    for (const TBibZug& e : segment.BibZuege) {
        if (!e.BibZuBerechnen) continue;
        if (e.rSC == TrSC::rS) ++z.S;
        // rS and r0 entries stop here; the depth and open figures below describe rC entries alone.
        if (e.rSC != TrSC::rC) continue;
        ++z.C;
        if (!e.BibBerechnet) {
            ++z.Tiefe[0];
            // An uncalculated entry is open whatever aktiv says; the box matters just for
            // calculated ones.
            ++z.Offen;
            continue;
        }
        if (e.BibDenkTiefe >= 1 && e.BibDenkTiefe < kBibGridTiefen) ++z.Tiefe[e.BibDenkTiefe];
        // With a minimum of 13, a calculated entry at depth 12 counts in Tiefe[12] and, while the
        // segment is active, also in Offen.
        if (aktiv && e.BibDenkTiefe < mindestTiefe) ++z.Offen;
    }
    return z;
}

BibSeitenEinstellungen BibSeitenEinstellungen::Aus(const TBibSegmente& seg) {
    BibSeitenEinstellungen e;
    for (int s = 0; s < kBibSpaltenAnzahl; ++s) {
        e.Aktiv[std::size_t(s)] = seg[std::size_t(s)].BibAktiv;
        e.Tiefe[std::size_t(s)] = seg[std::size_t(s)].BibTiefe;
    }
    return e;
}

BibGridZahlen ZaehleBibliothek(const TBibSegmente& seg, const BibSeitenEinstellungen& e) {
    BibGridZahlen z;
    for (int s = 0; s < kBibSegmentAnzahl; ++s) {
        // The settings arrays end at index 17, so mitSpalte has to be tested before either of them
        // is read for segment 18.
        const bool mitSpalte = s < kBibSpaltenAnzahl;
        z[std::size_t(s)] =
            ZaehleBibSegment(seg[std::size_t(s)], s, mitSpalte && e.Aktiv[std::size_t(s)],
                             mitSpalte ? e.Tiefe[std::size_t(s)] : 0);
    }
    return z;
}

double BibGridWert(const BibSegmentZahlen& z, int s, int zeile) {
    const bool gerade = s % 2 == 0;
    switch (zeile) {
    case 0:
        return z.Anzahl;
    case 1:
        return gerade ? z.C : z.S;
    case 2:
        return gerade ? z.S : z.C;
    case 3:
        return double(z.Anzahl) * 472.0 / 1048576.0;
    case 4:
        return z.C;
    case 5:
        return z.Offen;
    case 6:
        return z.C - z.Offen;
    default:
        break;
    }
    const int d = zeile - 7;
    // A row outside the grid, negative ones included, gives 0 instead of reading past Tiefe.
    return d >= 0 && d < kBibGridTiefen ? z.Tiefe[std::size_t(d)] : 0;
}

std::string BibGridText(const BibSegmentZahlen& z, int s, int zeile) {
    const double w = BibGridWert(z, s, zeile);
    if (zeile == 3) return FormatiereZahl(1, w);
    std::string t = FormatiereZahl(0, w);
    // A count of 0 has already become an empty text and gets no suffix, so its cell stays blank.
    if ((zeile == 1 || zeile == 2) && !t.empty()) {
        // Row 1 holds the computer's positions (C) in even segments, row 2 in odd ones.
        const bool computer = (zeile == 1) == (s % 2 == 0);
        t += computer ? UiText("Bibliothek", " C") : UiText("Bibliothek", " S");
    }
    return t;
}

std::string BibGridZeilenTitel(int zeile) {
    switch (zeile) {
    case 0:
        return UiText("Bibliothek", "Anzahl der registrierten Stellungen");
    case 1:
        return UiText("Bibliothek", "Zu berechnende Stlg (Computer Weiß)");
    case 2:
        return UiText("Bibliothek", "Zu berechnende Stlg (Spieler Weiß)");
    case 3:
        return UiText("Bibliothek", "Speicherbedarf in MB (RAM)");
    case 4:
        return UiText("Bibliothek", "Zu kalkulierende Stellungen insgesamt");
    case 5:
        return UiText("Bibliothek", "Davon noch unkalkulierte Stellungen");
    case 6:
        return UiText("Bibliothek", "Davon bereits kalkulierte Stelllungen");
    default:
        break;
    }
    const int d = zeile - 7;
    if (d == 1) return UiText("Bibliothek", "Denktiefe 1 Zug");
    return UiFormat(UiText("Bibliothek", "Denktiefe %1 Züge"), {std::to_string(d)});
}

std::string BibSegmentTitel(int s) {
    if (s == 0) return UiText("Bibliothek", "Leer Brett");
    return UiFormat(UiText("Bibliothek", "%1. Zug"), {std::to_string(s)});
}

std::string FormatiereZahl(int nachkomma, double x) {
    if (x == 0 || !std::isfinite(x)) return "";
    std::string einheit;
    // 12345678 becomes 12345.678 and, without decimals, ends as "12.346 T".
    if (std::fabs(x) > 9999999) {
        x /= 1000;
        einheit = " T";
    }
    int64_t faktor = 1;
    for (int i = 0; i < nachkomma; ++i)
        faktor *= 10;
    const bool negativ = x < 0;
    // Rounding the magnitude as one scaled integer lets a carry reach the whole part: 9.96 with
    // one decimal gives 100, split into 10 and 0.
    const int64_t gerundet = std::llround(std::fabs(x) * double(faktor));
    const std::string ganz = std::to_string(gerundet / faktor);
    // The sign follows the rounded value, so -0.04 with one decimal reads "0,0" without a minus.
    std::string t = negativ && gerundet != 0 ? "-" : "";
    // Thousands separators, counted from the right.
    for (std::size_t i = 0; i < ganz.size(); ++i) {
        if (i > 0 && (ganz.size() - i) % 3 == 0) t += '.';
        t += ganz[i];
    }
    if (nachkomma > 0) {
        std::string rest = std::to_string(gerundet % faktor);
        t += ',';
        // As a number the remainder loses its leading zeros: 1.05 with two decimals leaves 5 of
        // 105 and is padded to "05".
        t += std::string(std::size_t(nachkomma) - rest.size(), '0');
        t += rest;
    }
    t += einheit;
    return t;
}

} // namespace orvane
