#!/usr/bin/env python3
"""Plays a match between two engines that speak the UCI-style protocol of Mill engines.

    tools/uci_match.py --first "orvane-cli uci" --second "other-engine" \
        (--movetime MS | --depth D) [--games N] [--openings tools/match_openings.txt] \
        [--sprt ELO0,ELO1 [--alpha 0.05] [--beta 0.05]] [--cli build/cli/orvane-cli] \
        [--first-option Name=Value ...] [--second-option Name=Value ...] \
        [--draw-limit off|40|60|100] [--separate-removals] [--fen] [--show-moves]

The first engine plays white in the first game; the colours alternate, and each pair of
games starts from the same opening, a line of the openings file (moves as for
`orvane-cli moves --moves`, '#' starts a comment), used in turn. A line may begin with a
set-up position in the setup form of `--setup` ("W:a1,d1,g4 B:d6,c3,e3 PW:9 PB:9 T:b
d6-d5"); the engines then get it as `position setup "..." moves ...`, or with --fen as
`position fen <FEN>` in the form Mill engines use. Both engines are started once and get
`ucinewgame` before every game.

Every move is judged by `orvane-cli moves` on the game so far: a move that is not in its
list of legal moves loses the game, as does an engine that ends or does not answer in
time. A mill move answered without its removal is completed by asking the same engine
again in the position after it (engines that play the removal as a move of their own
answer `bestmove xg7`). The game ends as the rules of `orvane-cli` say: a mill that leaves
two stones or a blockade wins, a repetition or the draw limit draws, and a game that
reaches 200 moves is a draw.

The output is that of `orvane-cli match`: one line per game, `Ergebnis A gegen B: +W =D
-L, Punkte P/N (S % ± M %)` for the first engine, the Elo estimate from the pairs with
the pentanomial counts, and with --sprt the log-likelihood ratio after every pair and the
decision (the same generalised pentanomial test; see match/sprt.h). Exit code 0 after a
match, 1 when an engine could not be started again after a failure (the games so far are
summed up), 2 for bad arguments or an engine that cannot be started.

Python 3 standard library only.
"""

import argparse
import json
import math
import os
import queue
import shlex
import subprocess
import sys
import threading
import time

MAX_SPIELZUEGE = 200


# --- the sequential test (the same as match/sprt.cpp) -------------------------------------

def punkte_aus_elo(elo):
    return 1.0 / (1.0 + 10.0 ** (-elo / 400.0))


def _lambda(n, s):
    # Root of sum n_i (x_i - s) / (1 + l (x_i - s)), falling in l where every factor is
    # positive.
    unten, oben = -1.0 / (1.0 - s), 1.0 / s
    for _ in range(200):
        mitte = (unten + oben) / 2
        f = sum(n[i] * (i / 4.0 - s) / (1.0 + mitte * (i / 4.0 - s)) for i in range(5))
        if f > 0:
            unten = mitte
        else:
            oben = mitte
    return (unten + oben) / 2


def llr(paare, elo0, elo1):
    """Generalised log-likelihood ratio of the pentanomial counts (pairs with 0, 1/2, 1,
    3/2 and 2 points for the first engine) for H1 (elo1) against H0 (elo0)."""
    if sum(paare) == 0:
        return 0.0
    n = [c if c > 0 else 1e-3 for c in paare]
    s0, s1 = punkte_aus_elo(elo0), punkte_aus_elo(elo1)
    l0, l1 = _lambda(n, s0), _lambda(n, s1)
    return sum(paare[i] * (math.log1p(l0 * (i / 4.0 - s0)) - math.log1p(l1 * (i / 4.0 - s1)))
               for i in range(5) if paare[i] > 0)


def grenzen(alpha, beta):
    return math.log(beta / (1 - alpha)), math.log((1 - beta) / alpha)


def elo_aus_paaren(paare):
    """(Elo, 95 % margin) from the pairs, or None when the mean score is 0 or 1."""
    anzahl = sum(paare)
    if anzahl == 0:
        return None
    mittel = sum(paare[i] * i / 4.0 for i in range(5)) / anzahl
    if mittel <= 0 or mittel >= 1:
        return None
    varianz = sum(paare[i] * (i / 4.0 - mittel) ** 2 for i in range(5)) / anzahl
    rand = 1.96 * math.sqrt(varianz / anzahl)

    def elo(s):
        return -400.0 * math.log10(1.0 / s - 1.0)

    unten, oben = max(mittel - rand, 1e-9), min(mittel + rand, 1 - 1e-9)
    return elo(mittel), (elo(oben) - elo(unten)) / 2


# --- an engine process ------------------------------------------------------------------

class EngineFehler(Exception):
    """The engine ended, did not answer in time or answered nonsense."""


class Engine:
    def __init__(self, befehl, optionen):
        self.befehl = befehl
        self.optionen = optionen
        self.name = befehl
        self.proc = None
        self.zeilen = queue.Queue()

    def starten(self):
        try:
            self.proc = subprocess.Popen(shlex.split(self.befehl), stdin=subprocess.PIPE,
                                         stdout=subprocess.PIPE, text=True, bufsize=1)
        except OSError as e:
            raise EngineFehler(f"die Engine \"{self.befehl}\" kann nicht gestartet werden: {e}")
        self.zeilen = queue.Queue()
        leser = threading.Thread(target=self._lesen, args=(self.proc, self.zeilen), daemon=True)
        leser.start()
        self.senden("uci")
        for zeile in self._bis("uciok", 30):
            if zeile.startswith("id name "):
                self.name = zeile[8:].strip()
        for name, wert in self.optionen:
            self.senden(f"setoption name {name} value {wert}")
        self.bereit()

    @staticmethod
    def _lesen(proc, ziel):
        for zeile in proc.stdout:
            ziel.put(zeile.rstrip("\r\n"))
        ziel.put(None)

    def senden(self, zeile):
        try:
            self.proc.stdin.write(zeile + "\n")
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError):
            raise EngineFehler("die Engine hat sich beendet")

    def _bis(self, anfang, sekunden):
        frist = time.monotonic() + sekunden
        while True:
            rest = frist - time.monotonic()
            if rest <= 0:
                raise EngineFehler(f"keine Antwort \"{anfang}\" in {sekunden:g} s")
            try:
                zeile = self.zeilen.get(timeout=rest)
            except queue.Empty:
                continue
            if zeile is None:
                raise EngineFehler("die Engine hat sich beendet")
            yield zeile
            if zeile.split(" ", 1)[0] == anfang:
                return

    def bereit(self):
        self.senden("isready")
        for _ in self._bis("readyok", 30):
            pass

    def neues_spiel(self):
        self.senden("ucinewgame")
        self.bereit()

    def bester_zug(self, zuege, go, sekunden, start="startpos"):
        self.senden("position " + start + (" moves " + " ".join(zuege) if zuege else ""))
        self.senden(go)
        letzte = ""
        for zeile in self._bis("bestmove", sekunden):
            letzte = zeile
        teile = letzte.split()
        if len(teile) < 2:
            raise EngineFehler(f"unverständliche Antwort \"{letzte}\"")
        return teile[1].lower()

    def beenden(self):
        if self.proc is None:
            return
        try:
            self.senden("quit")
        except EngineFehler:
            pass
        try:
            self.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.proc = None


# --- the referee ------------------------------------------------------------------------

class Schiedsrichter:
    """The legal moves of a game position, with their game-end flags, from orvane-cli."""

    def __init__(self, cli, remis_grenze):
        self.cli = cli
        self.remis_grenze = remis_grenze

    def zuege(self, gespielt, aufstellung=None):
        r = subprocess.run([self.cli, "moves", "--moves", " ".join(gespielt),
                            "--draw-limit", self.remis_grenze] +
                           (["--setup", aufstellung] if aufstellung else []),
                           capture_output=True, text=True, timeout=60)
        if r.returncode != 0:
            raise RuntimeError(f"orvane-cli moves: {r.stderr.strip()}")
        return json.loads(r.stdout)["moves"]


# The points of a FEN's board field: three rings, each clockwise from its middle top point.
FEN_PUNKTE = ["d5", "e5", "e4", "e3", "d3", "c3", "c4", "c5",
              "d6", "f6", "f4", "f2", "d2", "b2", "b4", "b6",
              "d7", "g7", "g4", "g1", "d1", "a1", "a4", "a7"]


class Eroeffnung:
    """An opening: a set-up start in the setup form (None for the empty board) and the
    moves played from there."""

    def __init__(self, aufstellung, zuege):
        self.aufstellung = aufstellung
        self.zuege = zuege

    def felder(self):
        return dict(t.split(":", 1) for t in self.aufstellung.split())

    def schwarz_beginnt(self):
        return bool(self.aufstellung) and self.felder().get("T", "w").lower() == "b"

    def fen(self):
        """The set-up start as a FEN: board, colour, phase, action, stones on the board and
        in hand for white and black, stones to remove, half-moves without a mill, move."""
        f = self.felder()
        weiss = {p for p in f.get("W", "").lower().split(",") if p}
        schwarz = {p for p in f.get("B", "").lower().split(",") if p}
        hand_w = 9 - max(int(f.get("PW", len(weiss))), len(weiss))
        hand_b = 9 - max(int(f.get("PB", len(schwarz))), len(schwarz))
        ringe = ["".join("O" if p in weiss else "@" if p in schwarz else "*"
                         for p in FEN_PUNKTE[i:i + 8]) for i in (0, 8, 16)]
        phase = "m" if hand_w == 0 and hand_b == 0 else "p"
        return (f"{'/'.join(ringe)} {f.get('T', 'w').lower()} {phase} "
                f"{'s' if phase == 'm' else 'p'} {len(weiss)} {hand_w} {len(schwarz)} {hand_b} "
                f"0 0 0 1")

    def start(self, als_fen):
        """The start as the protocol's position command names it."""
        if not self.aufstellung:
            return "startpos"
        return "fen " + self.fen() if als_fen else f"setup \"{self.aufstellung}\""

    def __str__(self):
        return " ".join(([self.aufstellung] if self.aufstellung else []) + self.zuege)


def als_tokens(zuege, getrennt):
    """The moves as sent to an engine: removals appended, or as tokens of their own."""
    if not getrennt:
        return list(zuege)
    tokens = []
    for z in zuege:
        if "x" in z:
            zug, entf = z.split("x", 1)
            tokens += [zug, "x" + entf]
        else:
            tokens.append(z)
    return tokens


def spiele_partie(weiss, schwarz, eroeffnung, args, richter):
    """One game; returns (points of white times two, reason, moves)."""
    gespielt = []
    start = eroeffnung.start(args.fen)
    for z in eroeffnung.zuege:
        liste = richter.zuege(gespielt, eroeffnung.aufstellung)
        treffer = [m for m in liste if m["move"] == z]
        if len(treffer) != 1:
            raise RuntimeError(f"Eröffnungszug \"{z}\" ist nicht erlaubt")
        gespielt.append(z)
    go = f"go movetime {args.movetime}" if args.movetime else f"go depth {args.depth}"
    frist = max(30.0, args.movetime / 100.0) if args.movetime else 600.0
    while True:
        if len(gespielt) >= MAX_SPIELZUEGE:
            return 1, "200 Züge", gespielt
        weiss_am_zug = (len(gespielt) + eroeffnung.schwarz_beginnt()) % 2 == 0
        engine = weiss if weiss_am_zug else schwarz
        verloren = 0 if weiss_am_zug else 2
        liste = richter.zuege(gespielt, eroeffnung.aufstellung)
        if not liste:
            return verloren, "Blockade", gespielt
        try:
            tokens = als_tokens(gespielt, args.separate_removals)
            zug = engine.bester_zug(tokens, go, frist, start)
            passend = [m for m in liste if m["move"] == zug]
            if not passend and "x" not in zug:
                # A mill move without its removal: the same engine names the stone in the
                # position after the move.
                varianten = [m for m in liste if m["move"].split("x")[0] == zug and m["mill"]]
                if varianten:
                    entf = engine.bester_zug(tokens + [zug], go, frist, start)
                    if entf.startswith("x"):
                        zug += entf
                        passend = [m for m in liste if m["move"] == zug]
        except EngineFehler as e:
            # The engine is started again before the next game.
            engine.beenden()
            return verloren, f"{engine.name}: {e}", gespielt
        if len(passend) != 1:
            return verloren, f"unerlaubter Zug \"{zug}\"", gespielt
        m = passend[0]
        gespielt.append(zug)
        if m["win"] != "none":
            return 2 - verloren, "Zarke" if m["win"] == "mill" else "Blockade", gespielt
        if m["draw"] != "none":
            return 1, "Remis ohne Zarke" if m["draw"] == "count" else "Zugwiederholung", gespielt


def eroeffnungen_lesen(pfad):
    liste = []
    with open(pfad, encoding="utf-8") as f:
        for zeile in f:
            zeile = zeile.strip()
            if zeile and not zeile.startswith("#"):
                # Leading fields of the setup form ("W:...", "T:b") are the start.
                w = zeile.split()
                n = 0
                while n < len(w) and ":" in w[n]:
                    n += 1
                liste.append(Eroeffnung(" ".join(w[:n]) or None, w[n:]))
    if not liste:
        raise ValueError(f"die Eröffnungsdatei \"{pfad}\" enthält keine Eröffnung")
    return liste


def option(text):
    if "=" not in text:
        raise argparse.ArgumentTypeError(f"\"{text}\" ist kein Name=Wert")
    name, wert = text.split("=", 1)
    return name, wert


def sprt_grenzen(text):
    try:
        elo0, elo1 = (float(t) for t in text.split(","))
    except ValueError:
        raise argparse.ArgumentTypeError(f"--sprt erwartet ELO0,ELO1, nicht \"{text}\"")
    if not (elo0 < elo1 and -1000 <= elo0 and elo1 <= 1000):
        raise argparse.ArgumentTypeError(f"--sprt erwartet ELO0 < ELO1, nicht \"{text}\"")
    return elo0, elo1


def wahrscheinlichkeit(text):
    v = float(text)
    if not 0 < v <= 0.5:
        raise argparse.ArgumentTypeError("erwartet eine Wahrscheinlichkeit über 0 und bis 0.5")
    return v


def main(argv):
    quelle = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--first", required=True, help="command line of the first engine")
    p.add_argument("--second", required=True, help="command line of the second engine")
    p.add_argument("--first-option", type=option, action="append", default=[])
    p.add_argument("--second-option", type=option, action="append", default=[])
    zeit = p.add_mutually_exclusive_group(required=True)
    zeit.add_argument("--movetime", type=int, help="milliseconds per move")
    zeit.add_argument("--depth", type=int, help="search depth per move")
    p.add_argument("--games", type=int, default=None)
    p.add_argument("--openings", default=os.path.join(quelle, "tools", "match_openings.txt"))
    p.add_argument("--sprt", type=sprt_grenzen)
    p.add_argument("--alpha", type=wahrscheinlichkeit, default=0.05)
    p.add_argument("--beta", type=wahrscheinlichkeit, default=0.05)
    p.add_argument("--cli", default=os.path.join(quelle, "build", "cli", "orvane-cli"))
    p.add_argument("--draw-limit", default="40", choices=["off", "40", "60", "100"])
    p.add_argument("--separate-removals", action="store_true",
                   help="send removals to the engines as moves of their own (d6-d5 xd7)")
    p.add_argument("--fen", action="store_true",
                   help="send set-up starts as position fen instead of position setup")
    p.add_argument("--show-moves", action="store_true")
    args = p.parse_args(argv)
    spiele = args.games if args.games is not None else (100000 if args.sprt else 2)
    if spiele < 1 or (args.sprt and spiele % 2):
        p.error("--games muss mindestens 1 sein, mit --sprt gerade")
    if (args.movetime is not None and args.movetime < 1) or \
            (args.depth is not None and args.depth < 1):
        p.error("--movetime und --depth erwarten eine Zahl ab 1")
    try:
        eroeffnungen = eroeffnungen_lesen(args.openings)
    except (OSError, ValueError) as e:
        print(f"Fehler: {e}", file=sys.stderr)
        return 2

    erste = Engine(args.first, args.first_option)
    zweite = Engine(args.second, args.second_option)
    richter = Schiedsrichter(args.cli, args.draw_limit)
    try:
        erste.starten()
        zweite.starten()
    except EngineFehler as e:
        print(f"Fehler: {e}", file=sys.stderr)
        erste.beenden()
        zweite.beenden()
        return 2
    name1, name2 = erste.name, zweite.name
    if name1 == name2:
        name1, name2 = name1 + " #1", name2 + " #2"

    siege = remis = niederlagen = 0
    paare = [0] * 5
    erste_punkte = 0
    wert = 0.0
    entscheidung = None
    unten, oben = grenzen(args.alpha, args.beta)
    abbruch = False
    try:
        for g in range(spiele):
            getauscht = g % 2 == 1
            eroeffnung = eroeffnungen[(g // 2) % len(eroeffnungen)]
            weiss, schwarz = (zweite, erste) if getauscht else (erste, zweite)
            for e in (erste, zweite):
                try:
                    if e.proc is None:
                        e.starten()
                    e.neues_spiel()
                except EngineFehler:
                    e.beenden()
                    e.starten()
            punkte_weiss, grund, gespielt = spiele_partie(weiss, schwarz, eroeffnung, args,
                                                          richter)
            p2 = 2 - punkte_weiss if getauscht else punkte_weiss
            siege += p2 == 2
            remis += p2 == 1
            niederlagen += p2 == 0
            ergebnis = {2: "1-0", 1: "½-½", 0: "0-1"}[punkte_weiss]
            print(f"Partie {g + 1}: Weiß {name2 if getauscht else name1}, "
                  f"Schwarz {name1 if getauscht else name2}, "
                  f"Eröffnung \"{eroeffnung}\": {ergebnis} "
                  f"({grund}, {len(gespielt)} Züge)")
            if args.show_moves:
                print("  " + " ".join(gespielt))
            if not getauscht:
                erste_punkte = p2
            else:
                paare[erste_punkte + p2] += 1
                if args.sprt:
                    wert = llr(paare, *args.sprt)
                    print(f"SPRT nach Paar {(g + 1) // 2}: LLR {wert:.3f} "
                          f"(Grenzen {unten:.3f} und {oben:.3f})")
                    if wert >= oben:
                        entscheidung = "H1 angenommen"
                    elif wert <= unten:
                        entscheidung = "H0 angenommen"
            sys.stdout.flush()
            if entscheidung:
                break
    except EngineFehler as e:
        print(f"Fehler: {e}; das Match endet", file=sys.stderr)
        abbruch = True
    finally:
        erste.beenden()
        zweite.beenden()

    n = siege + remis + niederlagen
    if n == 0:
        return 1
    punkte = siege + 0.5 * remis
    anteil = punkte / n
    varianz = (siege * (1 - anteil) ** 2 + remis * (0.5 - anteil) ** 2 +
               niederlagen * anteil ** 2) / n
    spanne = 1.96 * math.sqrt(varianz / n)
    print(f"Ergebnis {name1} gegen {name2}: +{siege} ={remis} -{niederlagen}, "
          f"Punkte {punkte:g}/{n} ({anteil * 100:.1f} % ± {spanne * 100:.1f} %)")
    if n >= 2:
        elo = elo_aus_paaren(paare)
        text = f"{elo[0] + 0.0:+.1f} ± {elo[1]:.1f}" if elo else "unbestimmt"
        print(f"Elo: {text} (Paare mit 0, ½, 1, 1½, 2 Punkten: {' '.join(map(str, paare))})")
    if args.sprt:
        print(f"SPRT ({args.sprt[0]:.1f}, {args.sprt[1]:.1f}; alpha {args.alpha:g}, "
              f"beta {args.beta:g}): {entscheidung or 'keine Entscheidung'} nach {n} Partien, "
              f"LLR {wert:.3f}")
    return 1 if abbruch else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
