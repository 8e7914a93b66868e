#!/usr/bin/env python3
"""tools/uci_match.py against real `orvane-cli uci` engines and against engines that
misbehave: tests/tools/uci_match_test.py ORVANE_CLI"""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

QUELLE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(QUELLE, "tools"))
import uci_match  # noqa: E402

CLI = None

# An engine that answers the handshake and then plays badly: "illegal" names an occupied
# point, "stirbt" ends at the first go.
FALSCHE_ENGINE = textwrap.dedent("""\
    import sys
    art = sys.argv[1]
    for zeile in sys.stdin:
        w = zeile.split()
        if not w:
            continue
        if w[0] == "uci":
            print("id name Falsch " + art)
            print("uciok")
        elif w[0] == "isready":
            print("readyok")
        elif w[0] == "go":
            if art == "stirbt":
                sys.exit(3)
            print("bestmove a1")
        elif w[0] == "quit":
            break
        sys.stdout.flush()
    """)


class UciMatch(unittest.TestCase):
    def setUp(self):
        self.ordner = tempfile.TemporaryDirectory()
        self.eroeffnungen = os.path.join(self.ordner.name, "e.txt")
        with open(self.eroeffnungen, "w", encoding="utf-8") as f:
            f.write("# two openings\nd1 b4\na1 g7 d2 d6\n")
        self.falsch = os.path.join(self.ordner.name, "falsch.py")
        with open(self.falsch, "w", encoding="utf-8") as f:
            f.write(FALSCHE_ENGINE)

    def tearDown(self):
        self.ordner.cleanup()

    def lauf(self, *args):
        r = subprocess.run([sys.executable, os.path.join(QUELLE, "tools", "uci_match.py"),
                            "--cli", CLI, "--openings", self.eroeffnungen, *args],
                           capture_output=True, text=True, timeout=600)
        return r.returncode, r.stdout.splitlines(), r.stderr

    def test_the_test_is_the_one_of_the_match_command(self):
        # The cases of tests/match/sprt_test.cpp.
        faelle = [([1, 2, 3, 2, 1], 0, 10, -0.011174058699737366),
                  ([1, 1, 2, 4, 4], 0, 10, 0.2273875094405149),
                  ([2, 3, 10, 8, 7], -5, 5, 0.532407355144087),
                  ([1, 0, 0, 0, 0], 0, 200, -0.732918211394192),
                  ([0, 0, 5, 0, 0], 0, 10, -0.14498197272053512),
                  ([0, 0, 0, 1, 2], 0, 300, 1.5884420741806728)]
        for paare, elo0, elo1, erwartet in faelle:
            self.assertAlmostEqual(uci_match.llr(paare, elo0, elo1), erwartet, places=9)
        self.assertAlmostEqual(uci_match.grenzen(0.05, 0.05)[1], 2.9444389791664403)
        self.assertAlmostEqual(uci_match.elo_aus_paaren([1, 1, 2, 4, 4])[0], 136.969, places=2)

    def test_two_orvane_engines_play_legal_games_and_sum_up(self):
        # The second engine answers a mill move without its removal and names the stone
        # on the next go; the tool completes the move.
        code, aus, fehler = self.lauf(
            "--first", f"{CLI} uci", "--second", f"{CLI} uci",
            "--second-option", "Search=classic", "--second-option", "RemovalAsOwnMove=true",
            "--depth", "2", "--games", "4", "--sprt", "0,300", "--show-moves")
        self.assertEqual(code, 0, fehler)
        partien = [z for z in aus if z.startswith("Partie ")]
        self.assertGreaterEqual(len(partien), 2, aus)
        punkte2 = 0
        schlaege_zweite = 0
        for k, zeile in enumerate(partien):
            getauscht = k % 2 == 1
            weiss = "Orvane 2.5 #2" if getauscht else "Orvane 2.5 #1"
            self.assertIn(f"Partie {k + 1}: Weiß {weiss}, ", zeile)
            self.assertIn("d1 b4" if k < 2 else "a1 g7 d2 d6", zeile)
            ergebnis = zeile.split("\": ")[1].split(" ")[0]
            p = {"1-0": 2, "½-½": 1, "0-1": 0}[ergebnis]
            punkte2 += 2 - p if getauscht else p
            # Every move of the game is legal: orvane-cli plays them all.
            zuege = aus[aus.index(zeile) + 1].strip()
            r = subprocess.run([CLI, "moves", "--moves", zuege], capture_output=True, text=True)
            self.assertEqual(r.returncode, 0, r.stderr)
            eroeffnung = 2 if k < 2 else 4
            farbe_zweite = 0 if getauscht else 1
            schlaege_zweite += sum(1 for i, z in enumerate(zuege.split())
                                   if i >= eroeffnung and i % 2 == farbe_zweite and "x" in z)
        self.assertGreater(schlaege_zweite, 0, "no mill of the second engine was completed")
        summe = [z for z in aus if z.startswith("Ergebnis ")]
        self.assertEqual(len(summe), 1, aus)
        self.assertIn(f"Punkte {punkte2 / 2:g}/{len(partien)} ", summe[0])
        sprt = [z for z in aus if z.startswith("SPRT nach Paar ")]
        self.assertEqual(len(sprt), len(partien) // 2)
        self.assertRegex(aus[-1], r"^SPRT \(0\.0, 300\.0; alpha 0\.05, beta 0\.05\): "
                                  r"(H0 angenommen|H1 angenommen|keine Entscheidung) nach "
                                  + str(len(partien)) + " Partien")

    def test_a_set_up_start_goes_to_the_engines_as_setup_or_fen(self):
        aufstellung = "W:a1,d1,g4,f6,b6 B:c3,e3,d6 PW:9 PB:9 T:b"
        e = uci_match.Eroeffnung("W:d1,a1 B:b4 PW:2 PB:1 T:b", [])
        self.assertEqual(e.fen(), "********/******@*/****OO** b p p 2 7 1 8 0 0 0 1")
        self.assertEqual(uci_match.Eroeffnung(aufstellung, []).fen(),
                         "***@*@**/@O*****O/**O*OO** b m s 5 0 3 0 0 0 0 1")
        with open(self.eroeffnungen, "w", encoding="utf-8") as f:
            f.write(aufstellung + " c3-g1\n")
        for art in ([], ["--fen"]):
            code, aus, fehler = self.lauf(
                "--first", f"{CLI} uci", "--second", f"{CLI} uci", "--depth", "2",
                "--games", "2", "--show-moves", *art)
            self.assertEqual(code, 0, fehler)
            partien = [z for z in aus if z.startswith("Partie ")]
            self.assertEqual(len(partien), 2, aus)
            for zeile in partien:
                self.assertIn(f"Eröffnung \"{aufstellung} c3-g1\"", zeile)
                self.assertNotIn("unerlaubter Zug", zeile)
                zuege = aus[aus.index(zeile) + 1].strip()
                r = subprocess.run([CLI, "moves", "--setup", aufstellung, "--moves", zuege],
                                   capture_output=True, text=True)
                self.assertEqual(r.returncode, 0, r.stderr)

    def test_an_illegal_move_or_an_engine_that_ends_loses(self):
        for art, grund in (("illegal", "unerlaubter Zug \"a1\""),
                           ("stirbt", "die Engine hat sich beendet")):
            code, aus, fehler = self.lauf(
                "--first", f"{sys.executable} {self.falsch} {art}",
                "--second", f"{CLI} uci", "--depth", "2", "--games", "2")
            self.assertEqual(code, 0, fehler)
            partien = [z for z in aus if z.startswith("Partie ")]
            self.assertEqual(len(partien), 2, aus)
            for zeile in partien:
                self.assertIn(grund, zeile)
            self.assertIn(f"Ergebnis Falsch {art} gegen Orvane 2.5: +0 =0 -2", "\n".join(aus))

    def test_bad_arguments(self):
        for args in (["--depth", "2", "--games", "3", "--sprt", "0,10"],
                     ["--depth", "2", "--sprt", "10,0"],
                     ["--depth", "0"],
                     ["--depth", "2", "--movetime", "100"]):
            code, _, _ = self.lauf("--first", f"{CLI} uci", "--second", f"{CLI} uci", *args)
            self.assertEqual(code, 2, args)
        code, _, fehler = self.lauf("--first", "/nicht/da uci", "--second", f"{CLI} uci",
                                    "--depth", "2")
        self.assertEqual(code, 2)
        self.assertIn("kann nicht gestartet werden", fehler)


if __name__ == "__main__":
    CLI = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
