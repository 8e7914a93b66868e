<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>Aufstellung</name>
    <message>
        <source>Unbekannter Punkt &quot;%1&quot; bei %2 (erlaubt sind a1 bis g7 auf den Linien des Bretts)</source>
        <translation>Unknown point &quot;%1&quot; at %2 (a1 to g7 on the lines of the board are allowed)</translation>
    </message>
    <message>
        <source>Der Punkt %1 ist doppelt angegeben</source>
        <translation>The point %1 is given twice</translation>
    </message>
    <message>
        <source>%1 erwartet eine Anzahl platzierter Steine von 0 bis 9, nicht &quot;%2&quot;</source>
        <translation>%1 expects a number of placed stones from 0 to 9, not &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Unbekannte Angabe &quot;%1&quot; (erwartet W:, B:, PW:, PB: und T:)</source>
        <translation>Unknown entry &quot;%1&quot; (expected W:, B:, PW:, PB: and T:)</translation>
    </message>
    <message>
        <source>%1: ist doppelt angegeben</source>
        <translation>%1: is given twice</translation>
    </message>
    <message>
        <source>Es fehlt T:w oder T:b, die Farbe am Zug</source>
        <translation>T:w or T:b, the side to move, is missing</translation>
    </message>
    <message>
        <source>T: erwartet w oder b, nicht &quot;%1&quot;</source>
        <translation>T: expects w or b, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Weiß darf in dieser Stellung nicht am Zug sein (Weiß: %1 Steine, %2 platziert, %3; Schwarz: %4 Steine, %5 platziert, %6)</source>
        <translation>White cannot be to move in this position (White: %1 stones, %2 placed, %3; Black: %4 stones, %5 placed, %6)</translation>
    </message>
    <message>
        <source>Schwarz darf in dieser Stellung nicht am Zug sein (Weiß: %1 Steine, %2 platziert, %3; Schwarz: %4 Steine, %5 platziert, %6)</source>
        <translation>Black cannot be to move in this position (White: %1 stones, %2 placed, %3; Black: %4 stones, %5 placed, %6)</translation>
    </message>
</context>
<context>
    <name>Benchmark</name>
    <message>
        <source> Züge/Sek)</source>
        <translation> moves/s)</translation>
    </message>
</context>
<context>
    <name>Bibliothek</name>
    <message>
        <source>Erstellung abgebrochen.</source>
        <translation>Building stopped.</translation>
    </message>
    <message>
        <source>Erstellung abgeschlossen.</source>
        <translation>Building finished.</translation>
    </message>
    <message>
        <source>Nullstellung als Basis für:</source>
        <translation>Start position as the base for:</translation>
    </message>
    <message>
        <source>%1. Zug</source>
        <translation>Move %1</translation>
    </message>
    <message>
        <source>%1. Zug als Basis für:</source>
        <translation>Move %1 as the base for:</translation>
    </message>
    <message>
        <source>%1 (Zufall Stellung: %2)</source>
        <translation>%1 (random position: %2)</translation>
    </message>
    <message>
        <source>Berechnung läuft </source>
        <translation>Calculating </translation>
    </message>
    <message>
        <source>Es wurde keine Stellung berechnet.</source>
        <translation>No position was calculated.</translation>
    </message>
    <message>
        <source>Es wurde die Nullstellung berechnet.</source>
        <translation>The start position was calculated.</translation>
    </message>
    <message>
        <source>Es wurde die Nullstellung und eine weitere Stellung berechnet.</source>
        <translation>The start position and one more position were calculated.</translation>
    </message>
    <message>
        <source>Es wurde die Nullstellung und %1 weitere Stellungen berechnet.</source>
        <translation>The start position and %1 more positions were calculated.</translation>
    </message>
    <message>
        <source>Es wurde eine Stellung berechnet.</source>
        <translation>One position was calculated.</translation>
    </message>
    <message>
        <source>Es wurden %1 Stellungen berechnet.</source>
        <translation>%1 positions were calculated.</translation>
    </message>
    <message>
        <source>%1 Tage und %2h%3m%4s</source>
        <translation>%1 days and %2h%3m%4s</translation>
    </message>
    <message>
        <source>Keine Stellungen zu berechnen. Erhöhung der Denktiefe oder weitere aktive Züge erforderlich.</source>
        <translation>No positions to calculate. Raise the search depth or make more moves active.</translation>
    </message>
    <message>
        <source>Bibliotheksdatei beschädigt oder diese Orvane Version passt nicht zur Bibliotheksdatei.</source>
        <translation>The library file is damaged, or this version of Orvane does not match it.</translation>
    </message>
    <message>
        <source>Zu wenig Arbeitsspeicher frei. Die einzulesende Bibliothek wird nicht genutzt.</source>
        <translation>Not enough free memory. The library read is not used.</translation>
    </message>
    <message>
        <source>Fehler beim Öffnen von %1</source>
        <translation>Error opening %1</translation>
    </message>
    <message>
        <source>Dekompression der Bibliotheksdatei nicht erfolgreich. Out of Memory Error.</source>
        <translation>The library file could not be unpacked: out of memory.</translation>
    </message>
    <message>
        <source>Dekompression der Bibliotheksdatei nicht erfolgreich. Exception.</source>
        <translation>The library file could not be unpacked: exception.</translation>
    </message>
    <message>
        <source>Schreiben der Bibliothek nicht möglich.</source>
        <translation>The library cannot be written.</translation>
    </message>
    <message>
        <source>Zu wenig Arbeitsspeicher für Kompression. Schreiben erfolgt ohne Kompression.</source>
        <translation>Not enough memory to pack the library. It is written unpacked.</translation>
    </message>
    <message>
        <source> C</source>
        <translation> C</translation>
    </message>
    <message>
        <source> S</source>
        <translation> P</translation>
    </message>
    <message>
        <source>Anzahl der registrierten Stellungen</source>
        <translation>Registered positions</translation>
    </message>
    <message>
        <source>Zu berechnende Stlg (Computer Weiß)</source>
        <translation>Positions to calculate (computer White)</translation>
    </message>
    <message>
        <source>Zu berechnende Stlg (Spieler Weiß)</source>
        <translation>Positions to calculate (player White)</translation>
    </message>
    <message>
        <source>Speicherbedarf in MB (RAM)</source>
        <translation>Memory in MB (RAM)</translation>
    </message>
    <message>
        <source>Zu kalkulierende Stellungen insgesamt</source>
        <translation>Positions to calculate in total</translation>
    </message>
    <message>
        <source>Davon noch unkalkulierte Stellungen</source>
        <translation>of which not yet calculated</translation>
    </message>
    <message>
        <source>Davon bereits kalkulierte Stelllungen</source>
        <translation>of which already calculated</translation>
    </message>
    <message>
        <source>Denktiefe 1 Zug</source>
        <translation>Depth 1 move</translation>
    </message>
    <message>
        <source>Denktiefe %1 Züge</source>
        <translation>Depth %1 moves</translation>
    </message>
    <message>
        <source>Leer Brett</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Zu wenig Arbeitsspeicher frei.</source>
        <translation>Not enough free memory.</translation>
    </message>
    <message>
        <source>Check ok</source>
        <translation>Check ok</translation>
    </message>
    <message>
        <source>Fehler beim Einlesen der SBib-Datei. </source>
        <translation>Error reading the SBib file. </translation>
    </message>
    <message>
        <source>Sicherung.bib nicht im Programmverzeichnis enthalten. Wiederherstellung nicht möglich!</source>
        <translation>There is no Sicherung.bib in the program folder. The library cannot be restored!</translation>
    </message>
    <message>
        <source>Fehler beim Lesen der Sicherungsbibliothek. Wiederherstellung nicht möglich! </source>
        <translation>Error reading the installation library. The library cannot be restored! </translation>
    </message>
    <message>
        <source>Fehler beim Öffnen der Fusions-Bibliotheksdatei. </source>
        <translation>Error opening the library file to merge. </translation>
    </message>
    <message>
        <source>Out of Memory bei Fusion.</source>
        <translation>Out of memory while merging.</translation>
    </message>
</context>
<context>
    <name>Datei</name>
    <message>
        <source>keine Schreibrechte</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>der Datenträger ist schreibgeschützt</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>der Datenträger ist voll</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>der Ordner existiert nicht</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>am Ziel steht ein Ordner</source>
        <translation>a folder has that name</translation>
    </message>
    <message>
        <source>Systemfehler %1</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <source>Ungültiger Wahrheitswert im Feld </source>
        <translation>Invalid truth value in the field </translation>
    </message>
    <message>
        <source>Ungültiger Wert im Feld </source>
        <translation>Invalid value in the field </translation>
    </message>
    <message>
        <source>Die Datei ist zu kurz.</source>
        <translation>The file is too short.</translation>
    </message>
    <message>
        <source>Ungültige Punktmaske im Feld </source>
        <translation>Invalid point mask in the field </translation>
    </message>
</context>
<context>
    <name>Datenbank</name>
    <message>
        <source>Einheit %1 wird zuerst gebraucht: %2</source>
        <translation>Unit %1 is needed first: %2</translation>
    </message>
    <message>
        <source>unbekannte Remisgrenze %1</source>
        <translation>unknown draw limit %1</translation>
    </message>
    <message>
        <source>Einheit %1: nicht genug Speicher</source>
        <translation>Unit %1: not enough memory</translation>
    </message>
    <message>
        <source>Einheit %1 fehlt: %2</source>
        <translation>Unit %1 is missing: %2</translation>
    </message>
    <message>
        <source>keine Stellung der Zugphase mit 3 bis 9 Steinen je Seite</source>
        <translation>not a position of the moving phase with 3 to 9 stones a side</translation>
    </message>
    <message>
        <source>Datenbank: %1 – Stellungen fehlender Einheiten werden gesucht (weitere fehlende Einheiten werden nicht gemeldet).</source>
        <translation>Database: %1 – positions of missing units are searched (further missing units are not reported).</translation>
    </message>
    <message>
        <source>Datenbank: %1 – diese Stellungen werden gesucht.</source>
        <translation>Database: %1 – these positions are searched.</translation>
    </message>
    <message>
        <source>die Datei fehlt</source>
        <translation>the file is missing</translation>
    </message>
    <message>
        <source>die Datei lässt sich nicht lesen</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>keine lesbare Datei</source>
        <translation>not a readable file</translation>
    </message>
    <message>
        <source>die Datei ist zu kurz (abgeschnitten oder keine Datenbankdatei)</source>
        <translation>the file is too short (cut off or not a database file)</translation>
    </message>
    <message>
        <source>die Datei lässt sich nicht einblenden</source>
        <translation>the file cannot be mapped into memory</translation>
    </message>
    <message>
        <source>keine Datenbankdatei von Orvane</source>
        <translation>not an Orvane database file</translation>
    </message>
    <message>
        <source>unbekanntes Format %1</source>
        <translation>unknown format %1</translation>
    </message>
    <message>
        <source>für eine andere Remisgrenze berechnet (%1)</source>
        <translation>computed for another draw limit (%1)</translation>
    </message>
    <message>
        <source>gehört zu einer anderen Einheit</source>
        <translation>belongs to another unit</translation>
    </message>
    <message>
        <source>der Kopf ist beschädigt</source>
        <translation>the header is damaged</translation>
    </message>
    <message>
        <source>die Zahl der Stellungen passt nicht zu dieser Einheit</source>
        <translation>the number of positions does not match this unit</translation>
    </message>
    <message>
        <source>die Datei ist abgeschnitten</source>
        <translation>the file is cut off</translation>
    </message>
    <message>
        <source>die Datei ist zu lang</source>
        <translation>the file is too long</translation>
    </message>
    <message>
        <source>der Kopf ist beschädigt (Prüfsumme)</source>
        <translation>the header is damaged (checksum)</translation>
    </message>
    <message>
        <source>die Datei ist beschädigt (Prüfsumme eines Blocks)</source>
        <translation>the file is damaged (checksum of a block)</translation>
    </message>
</context>
<context>
    <name>DatenbankSpalte</name>
    <message>
        <source>gewinnt in %1</source>
        <translation>wins in %1</translation>
    </message>
    <message>
        <source>verliert in %1</source>
        <translation>loses in %1</translation>
    </message>
    <message>
        <source>Remis</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>Datenbank</source>
        <translation>Database</translation>
    </message>
</context>
<context>
    <name>PGN</name>
    <message>
        <source>Weiß</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Schwarz</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Partie %1, Zug %2 (Weiß), „%3“: </source>
        <translation>Game %1, move %2 (White), “%3”: </translation>
    </message>
    <message>
        <source>Partie %1, Zug %2 (Schwarz), „%3“: </source>
        <translation>Game %1, move %2 (Black), “%3”: </translation>
    </message>
    <message>
        <source>%1 gewinnt durch Zarke</source>
        <translation>%1 wins by a mill</translation>
    </message>
    <message>
        <source>%1 gewinnt durch Blockade</source>
        <translation>%1 wins by blocking</translation>
    </message>
    <message>
        <source>Remis nach zu vielen Zügen ohne Zarke</source>
        <translation>draw after too many moves without a mill</translation>
    </message>
    <message>
        <source>Remis durch dritte Zugwiederholung</source>
        <translation>draw by threefold repetition</translation>
    </message>
    <message>
        <source>der Zug schließt eine Zarke; es fehlt der Stein, der entfernt wird (etwa „%1“)</source>
        <translation>the move closes a mill; the stone to remove is missing (e.g. “%1”)</translation>
    </message>
    <message>
        <source>der Zug schließt keine Zarke und entfernt keinen Stein</source>
        <translation>the move closes no mill and removes no stone</translation>
    </message>
    <message>
        <source>auf %1 steht kein Stein des Gegners</source>
        <translation>there is no opponent stone on %1</translation>
    </message>
    <message>
        <source>der Stein auf %1 steht in einer geschlossenen Zarke und darf nicht entfernt werden, solange andere Steine frei stehen</source>
        <translation>the stone on %1 stands in a closed mill and cannot be removed while other stones are free</translation>
    </message>
    <message>
        <source>in dieser Stellung gibt es keinen Zug</source>
        <translation>there is no move in this position</translation>
    </message>
    <message>
        <source>der Punkt %1 ist besetzt</source>
        <translation>the point %1 is occupied</translation>
    </message>
    <message>
        <source>auf %1 steht kein eigener Stein</source>
        <translation>there is no own stone on %1</translation>
    </message>
    <message>
        <source>es werden noch Steine gesetzt, nicht gezogen</source>
        <translation>stones are still being placed, not moved</translation>
    </message>
    <message>
        <source>alle Steine sind gesetzt; es wird gezogen</source>
        <translation>all stones are placed; stones are moved now</translation>
    </message>
    <message>
        <source>der Zug ist in dieser Stellung nicht erlaubt</source>
        <translation>the move is not allowed in this position</translation>
    </message>
    <message>
        <source>Partie %1, Tag „%2“: %3</source>
        <translation>Game %1, tag “%2”: %3</translation>
    </message>
    <message>
        <source>„%1“ ist weder 0 noch 1.</source>
        <translation>“%1” is neither 0 nor 1.</translation>
    </message>
    <message>
        <source>die Stellung im Tag FEN fehlt.</source>
        <translation>the position in the tag FEN is missing.</translation>
    </message>
    <message>
        <source>der Tag SetUp „0“ sagt, dass die Partie ohne Aufstellung beginnt.</source>
        <translation>the tag SetUp “0” says that the game starts without a set-up position.</translation>
    </message>
    <message>
        <source>Partie %1: %2.</source>
        <translation>Game %1: %2.</translation>
    </message>
    <message>
        <source>das Spiel ist schon zu Ende (%1).</source>
        <translation>the game is already over (%1).</translation>
    </message>
    <message>
        <source>kein Zug der Mühle-Schreibweise.</source>
        <translation>not a move in Mill notation.</translation>
    </message>
    <message>
        <source>Partie %1: das Ergebnis „%2“ widerspricht der Stellung nach dem letzten Zug (%3, also „%4“).</source>
        <translation>Game %1: the result “%2” contradicts the position after the last move (%3, so “%4”).</translation>
    </message>
    <message>
        <source>Während der Computer rechnet, kann keine Partie importiert werden.</source>
        <translation>No game can be imported while the computer is thinking.</translation>
    </message>
    <message>
        <source>ein Kommentar „{“ wird nicht mit „}“ geschlossen</source>
        <translation>a comment “{” is not closed with “}”</translation>
    </message>
    <message>
        <source>„}“ ohne vorausgehendes „{“</source>
        <translation>“}” without a preceding “{”</translation>
    </message>
    <message>
        <source>eine Variante „(“ vor dem ersten Zug</source>
        <translation>a variation “(” before the first move</translation>
    </message>
    <message>
        <source>„)“ ohne vorausgehendes „(“</source>
        <translation>“)” without a preceding “(”</translation>
    </message>
    <message>
        <source>ein Tag „[“ innerhalb einer Variante</source>
        <translation>a tag “[” inside a variation</translation>
    </message>
    <message>
        <source>„]“ ohne vorausgehendes „[“</source>
        <translation>“]” without a preceding “[”</translation>
    </message>
    <message>
        <source>Der Text enthält keine Partie.</source>
        <translation>The text contains no game.</translation>
    </message>
    <message>
        <source>Partie %1, Zug %2 (Weiß)</source>
        <translation>Game %1, move %2 (White)</translation>
    </message>
    <message>
        <source>Partie %1, Zug %2 (Schwarz)</source>
        <translation>Game %1, move %2 (Black)</translation>
    </message>
    <message>
        <source>Partie %1</source>
        <translation>Game %1</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>%1, „%2“: %3.</source>
        <translation>%1, “%2”: %3.</translation>
    </message>
    <message>
        <source>eine Variante „(“ wird nicht mit „)“ geschlossen</source>
        <translation>a variation “(” is not closed with “)”</translation>
    </message>
    <message>
        <source>das Ergebnis „%1“ am Ende der Züge widerspricht dem Tag Result „%2“</source>
        <translation>the result “%1” at the end of the moves contradicts the tag Result “%2”</translation>
    </message>
    <message>
        <source>der Text enthält mehr als 100000 Partien</source>
        <translation>the text contains more than 100000 games</translation>
    </message>
    <message>
        <source>eine Anmerkung vor dem ersten Zug</source>
        <translation>an annotation before the first move</translation>
    </message>
    <message>
        <source>keine gültige Anmerkung ($0 bis $255)</source>
        <translation>not a valid annotation ($0 to $255)</translation>
    </message>
    <message>
        <source>ist weder ein Zug noch eine Zugnummer</source>
        <translation>is neither a move nor a move number</translation>
    </message>
    <message>
        <source>unbekannte Anmerkung</source>
        <translation>unknown annotation</translation>
    </message>
    <message>
        <source>ein Stein wird vor dem ersten Zug entfernt</source>
        <translation>a stone is removed before the first move</translation>
    </message>
    <message>
        <source>der Zug davor entfernt schon einen Stein</source>
        <translation>the move before already removes a stone</translation>
    </message>
    <message>
        <source>kein Punkt des Bretts nach „x“</source>
        <translation>no point of the board after “x”</translation>
    </message>
    <message>
        <source>kein Zug der Mühle-Schreibweise (d6, d5-c5, d6-d5xd7)</source>
        <translation>not a move in Mill notation (d6, d5-c5, d6-d5xd7)</translation>
    </message>
    <message>
        <source>die Partie hat mehr als 200 Züge</source>
        <translation>the game has more than 200 moves</translation>
    </message>
    <message>
        <source>der Text enthält mehr als 500000 Züge; bitte teilen</source>
        <translation>the text contains more than 500000 moves; please split it</translation>
    </message>
    <message>
        <source>der Tag „%1“ ist fehlerhaft: %2</source>
        <translation>the tag “%1” is faulty: %2</translation>
    </message>
    <message>
        <source>es fehlt sein Name</source>
        <translation>its name is missing</translation>
    </message>
    <message>
        <source>es fehlt der Wert in Anführungszeichen</source>
        <translation>the value in quotation marks is missing</translation>
    </message>
    <message>
        <source>der Wert wird nicht mit „&quot;“ geschlossen</source>
        <translation>the value is not closed with “&quot;”</translation>
    </message>
    <message>
        <source>es fehlt „]“</source>
        <translation>“]” is missing</translation>
    </message>
    <message>
        <source>er steht zweimal in der Partie</source>
        <translation>it appears twice in the game</translation>
    </message>
    <message>
        <source>die Partie hat mehr als 100 Tags</source>
        <translation>the game has more than 100 tags</translation>
    </message>
    <message>
        <source>der Text enthält mehr als 500000 Tags; bitte teilen</source>
        <translation>the text contains more than 500000 tags; please split it</translation>
    </message>
    <message>
        <source>„%1“ ist kein Ergebnis (1-0, 0-1, 1/2-1/2 oder *)</source>
        <translation>“%1” is not a result (1-0, 0-1, 1/2-1/2 or *)</translation>
    </message>
    <message>
        <source>Die PGN-Datei %1 kann nicht geöffnet werden.</source>
        <translation>The PGN file %1 cannot be opened.</translation>
    </message>
    <message>
        <source>Die PGN-Datei %1 kann nicht gelesen werden.</source>
        <translation>The PGN file %1 cannot be read.</translation>
    </message>
    <message>
        <source>Die PGN-Datei %1 ist größer als 32 MB.</source>
        <translation>The PGN file %1 is larger than 32 MB.</translation>
    </message>
    <message>
        <source>Die PGN-Datei %1 wurde nicht gelesen: %2</source>
        <translation>The PGN file %1 was not read: %2</translation>
    </message>
</context>
<context>
    <name>ProgrammDateien</name>
    <message>
        <source>Der Datenordner %1 kann nicht angelegt werden (%2). Die Bibliothek und Log.zk können nicht gespeichert werden.</source>
        <translation>The data folder %1 cannot be created (%2). The library and Log.zk cannot be saved.</translation>
    </message>
    <message>
        <source>Die Installationsbibliothek %1 kann nicht nach %2 kopiert werden (%3).</source>
        <translation>The installation library %1 cannot be copied to %2 (%3).</translation>
    </message>
    <message>
        <source>zu wenig Arbeitsspeicher</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>nicht lesbar</source>
        <translation>not readable</translation>
    </message>
</context>
<context>
    <name>Spiel</name>
    <message>
        <source>Spiel überschreiben ?</source>
        <translation>Overwrite the game?</translation>
    </message>
    <message>
        <source>Die Anzahl der maximalen Züge (%1) wurde erreicht</source>
        <translation>The game has reached the largest number of moves (%1)</translation>
    </message>
    <message>
        <source>Spieler gegen Spieler</source>
        <translation>Player against player</translation>
    </message>
    <message>
        <source>Denktiefe in Zügen:</source>
        <translation>Search depth in moves:</translation>
    </message>
    <message>
        <source>Computer Denkzeit: %1 Sek.</source>
        <translation>Computer thinking time: %1 s</translation>
    </message>
    <message>
        <source>Schwarz gewinnt durch Zarke.</source>
        <translation>Black wins with a mill.</translation>
    </message>
    <message>
        <source>Weiß gewinnt durch Zarke.</source>
        <translation>White wins with a mill.</translation>
    </message>
    <message>
        <source>Schwarz gewinnt durch Blockade.</source>
        <translation>Black wins by blocking.</translation>
    </message>
    <message>
        <source>Weiß gewinnt durch Blockade.</source>
        <translation>White wins by blocking.</translation>
    </message>
    <message>
        <source>Remis durch %1. Zug ohne Zarke.</source>
        <translation>Draw: %1 moves without a mill.</translation>
    </message>
    <message>
        <source>Remis durch dritte Zugwiederholung.</source>
        <translation>Draw by threefold repetition.</translation>
    </message>
    <message>
        <source>Zug überschreiben ?</source>
        <translation>Overwrite the move?</translation>
    </message>
    <message>
        <source>Für Schwarz sind keine Züge verfügbar. Weiß blockiert Schwarz.</source>
        <translation>Black has no moves. White blocks Black.</translation>
    </message>
    <message>
        <source>Für Weiß sind keine Züge verfügbar. Schwarz blockiert Weiß.</source>
        <translation>White has no moves. Black blocks White.</translation>
    </message>
    <message>
        <source>. Der Zug wurde nicht ausgeführt.</source>
        <translation>. The move was not played.</translation>
    </message>
</context>
<context>
    <name>Spieldatei</name>
    <message>
        <source>Die Spieldatei %1 ist beschädigt und wurde nicht geladen: %2</source>
        <translation>The game file %1 is damaged and was not loaded: %2</translation>
    </message>
    <message>
        <source>Die Datei ist zu kurz (%1 Bytes, mindestens 911).</source>
        <translation>The file is too short (%1 bytes, at least 911).</translation>
    </message>
    <message>
        <source>Die Anzahl der Züge (%1) liegt nicht zwischen 0 und 200.</source>
        <translation>The number of moves (%1) is not between 0 and 200.</translation>
    </message>
    <message>
        <source>Die Dateigröße (%1 Bytes) passt nicht zu %2 Zügen (%3 Bytes erwartet).</source>
        <translation>The file size (%1 bytes) does not fit %2 moves (%3 bytes expected).</translation>
    </message>
    <message>
        <source>Stellen Sie Schreibrechte auf den Ordner %1 sicher. Der Schreibvorgang war nicht erfolgreich.</source>
        <translation>Make sure you may write to the folder %1. The file was not written.</translation>
    </message>
    <message>
        <source>Während der Computer rechnet, kann kein Spiel geladen werden.</source>
        <translation>No game can be loaded while the computer is thinking.</translation>
    </message>
    <message>
        <source>Die Spieldatei %1 kann nicht geöffnet werden.</source>
        <translation>The game file %1 cannot be opened.</translation>
    </message>
    <message>
        <source>Die Spieldatei %1 kann nicht gelesen werden.</source>
        <translation>The game file %1 cannot be read.</translation>
    </message>
    <message>
        <source>Die Datei ist größer als ein Spiel von 200 Zügen.</source>
        <translation>The file is larger than a game of 200 moves.</translation>
    </message>
    <message>
        <source>Den Ordner %1 gibt es nicht. Der Schreibvorgang war nicht erfolgreich.</source>
        <translation>The folder %1 does not exist. The file was not written.</translation>
    </message>
    <message>
        <source> Die Datei ist ein Text, vielleicht eine PGN-Partie: „Partie importieren...“ liest PGN-Dateien.</source>
        <translation> The file is text, perhaps a PGN game: “Import game...” reads PGN files.</translation>
    </message>
    <message>
        <source>die Tags %1</source>
        <translation>the tags %1</translation>
    </message>
    <message>
        <source>das erklärte Ergebnis „%1“</source>
        <translation>the declared result “%1”</translation>
    </message>
    <message>
        <source>1 Kommentar oder Anmerkung</source>
        <translation>1 comment or annotation</translation>
    </message>
    <message>
        <source>%1 Kommentare oder Anmerkungen</source>
        <translation>%1 comments or annotations</translation>
    </message>
    <message>
        <source> und </source>
        <translation> and </translation>
    </message>
    <message>
        <source>Die Spieldatei %1 enthält nur Züge und Stellungen; nicht gespeichert wird %2. Als PGN exportiert bleibt alles erhalten.</source>
        <translation>The game file %1 holds only moves and positions; it does not keep %2. Exported as PGN, everything is kept.</translation>
    </message>
    <message>
        <source>Die Spieldatei %1 enthält nur Züge und Stellungen; nicht gespeichert werden %2. Als PGN exportiert bleibt alles erhalten.</source>
        <translation>The game file %1 holds only moves and positions; it does not keep %2. Exported as PGN, everything is kept.</translation>
    </message>
    <message>
        <source>Die Anzahl der %1 %2 liegt nicht zwischen 0 und 9.</source>
        <translation>The number of %1 %2 is not between 0 and 9.</translation>
    </message>
    <message>
        <source>platzierten Steine</source>
        <translation>placed stones</translation>
    </message>
    <message>
        <source>Steine auf dem Brett</source>
        <translation>stones on the board</translation>
    </message>
    <message>
        <source>verlorenen Steine</source>
        <translation>lost stones</translation>
    </message>
    <message>
        <source>Die Zahl der Züge ohne Zarke %1 liegt nicht zwischen 0 und %2.</source>
        <translation>The number of moves without a mill %1 is not between 0 and %2.</translation>
    </message>
    <message>
        <source>vor dem Zug</source>
        <translation>before the move</translation>
    </message>
    <message>
        <source>nach dem Zug</source>
        <translation>after the move</translation>
    </message>
    <message>
        <source>der Startstellung</source>
        <translation>of the start position</translation>
    </message>
    <message>
        <source> (Zug %1)</source>
        <translation> (move %1)</translation>
    </message>
    <message>
        <source>der Stellung des Editors</source>
        <translation>of the position editor</translation>
    </message>
    <message>
        <source>Die Anzahl der platzierten weißen Steine liegt nicht zwischen 0 und 9.</source>
        <translation>The number of white stones placed is not between 0 and 9.</translation>
    </message>
    <message>
        <source>Die Anzahl der platzierten schwarzen Steine liegt nicht zwischen 0 und 9.</source>
        <translation>The number of black stones placed is not between 0 and 9.</translation>
    </message>
</context>
<context>
    <name>Sprache</name>
    <message>
        <source>Deutsch</source>
        <comment>the name of this translation&apos;s language, written in that language</comment>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>Stellung</name>
    <message>
        <source>Es sind nur maximal %1 Steine erlaubt!</source>
        <translation>At most %1 stones are allowed!</translation>
    </message>
    <message>
        <source>Steine platzieren</source>
        <translation>Placing stones</translation>
    </message>
    <message>
        <source>Steine ziehen</source>
        <translation>Moving stones</translation>
    </message>
    <message>
        <source>Steine springen</source>
        <translation>Jumping stones</translation>
    </message>
</context>
<context>
    <name>Zugbewertung</name>
    <message>
        <source>%1. Zug</source>
        <translation>Move %1</translation>
    </message>
    <message>
        <source>&lt;unbewertet&gt;</source>
        <translation>&lt;not valued&gt;</translation>
    </message>
    <message>
        <source>gewinnt (%1)</source>
        <translation>wins (%1)</translation>
    </message>
    <message>
        <source>verliert (%1)</source>
        <translation>loses (%1)</translation>
    </message>
    <message>
        <source>Remis (%1)</source>
        <translation>draw (%1)</translation>
    </message>
    <message>
        <source>Wertung 1.Zug</source>
        <translation>Value of move 1</translation>
    </message>
</context>
<context>
    <name>Zugliste</name>
    <message>
        <source>Weiß gewinnt</source>
        <translation>White wins</translation>
    </message>
    <message>
        <source>Schwarz gewinnt</source>
        <translation>Black wins</translation>
    </message>
    <message>
        <source>Schwarz geblockt</source>
        <translation>Black blocked</translation>
    </message>
    <message>
        <source>Weiß geblockt</source>
        <translation>White blocked</translation>
    </message>
    <message>
        <source>%1. Zug ohne Zarke</source>
        <translation>%1 moves without a mill</translation>
    </message>
    <message>
        <source>3. Zugwiederholung</source>
        <translation>Threefold repetition</translation>
    </message>
    <message>
        <source>Nächster Zug</source>
        <translation>Next move</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>S1: </source>
        <translation>P1: </translation>
    </message>
    <message>
        <source>S2: </source>
        <translation>P2: </translation>
    </message>
    <message>
        <source>S: </source>
        <translation>P: </translation>
    </message>
    <message>
        <source>C: </source>
        <translation>C: </translation>
    </message>
    <message>
        <source>Ergebnis: %1</source>
        <translation>Result: %1</translation>
    </message>
</context>
<context>
    <name>orvane::BalancePage</name>
    <message>
        <source>Bewertung für jeden Zug einer Zugfolge</source>
        <translation>Valuation of every move of a line</translation>
    </message>
    <message>
        <source>Virtuelle Züge und reale Züge</source>
        <translation>Virtual and real moves</translation>
    </message>
    <message>
        <source>Bewertung vorteilhafter Steinpositionen</source>
        <translation>Value good stone positions</translation>
    </message>
    <message>
        <source>Bewertung Mobilität der Steine</source>
        <translation>Value the stones&apos; mobility</translation>
    </message>
    <message>
        <source>Endbewertung einer Zugfolge</source>
        <translation>Final valuation of a line</translation>
    </message>
    <message>
        <source>Bewertung aktiv</source>
        <translation>Valuation on</translation>
    </message>
    <message>
        <source>Virtuelle Züge</source>
        <translation>Virtual moves</translation>
    </message>
    <message>
        <source>Reale Züge</source>
        <translation>Real moves</translation>
    </message>
    <message>
        <source>Einfach offen</source>
        <translation>Open once</translation>
    </message>
    <message>
        <source>Zweifach offen</source>
        <translation>Open twice</translation>
    </message>
    <message>
        <source>Dreifach offen</source>
        <translation>Open three times</translation>
    </message>
    <message>
        <source>Zwickzarken</source>
        <translation>Double mills</translation>
    </message>
    <message>
        <source>Unbewachte Zarken</source>
        <translation>Unguarded mills</translation>
    </message>
    <message>
        <source>Bewachte Zarken</source>
        <translation>Guarded mills</translation>
    </message>
    <message>
        <source>Punktwerte</source>
        <translation>Point values</translation>
    </message>
    <message>
        <source>Bildung einer virtuellen Zarke</source>
        <translation>Forming a virtual mill</translation>
    </message>
    <message>
        <source>Virtueller Gewinn</source>
        <translation>Virtual win</translation>
    </message>
    <message>
        <source>Schwächungsfaktor</source>
        <translation>Weakening factor</translation>
    </message>
    <message>
        <source>Wert der Bildung einer realen Zarke</source>
        <translation>Value of forming a real mill</translation>
    </message>
    <message>
        <source>0 bis 1</source>
        <translation>0 to 1</translation>
    </message>
    <message>
        <source>Punktwerte übernehmen</source>
        <translation>Apply point values</translation>
    </message>
    <message>
        <source>zurücksetzen</source>
        <translation>reset</translation>
    </message>
</context>
<context>
    <name>orvane::BewertungsGrafik</name>
    <message>
        <source>Bewertung aus Sicht von Weiß</source>
        <translation>Valuation from White&apos;s side</translation>
    </message>
    <message>
        <source>Bewertung (Steine)</source>
        <translation>Valuation (stones)</translation>
    </message>
    <message>
        <source>Fehler ?</source>
        <translation>Mistake ?</translation>
    </message>
    <message>
        <source>Patzer ??</source>
        <translation>Blunder ??</translation>
    </message>
    <message>
        <source>Gezeigte Stellung</source>
        <translation>Position shown</translation>
    </message>
    <message>
        <source>Züge</source>
        <translation>Moves</translation>
    </message>
    <message>
        <source>Vorteil Weiß (Steine)</source>
        <translation>White&apos;s advantage (stones)</translation>
    </message>
    <message>
        <source>das Bild lässt sich nicht erzeugen</source>
        <translation>the image cannot be made</translation>
    </message>
</context>
<context>
    <name>orvane::BibBerechnungPanel</name>
    <message>
        <source>Erstellen = Stellungen kalkulieren</source>
        <translation>Build = calculate positions</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Berechnete Züge insgesamt:</source>
        <translation>Moves calculated in total:</translation>
    </message>
    <message>
        <source>Berechnete Züge der Stellung:</source>
        <translation>Moves calculated for the position:</translation>
    </message>
    <message>
        <source>Züge pro Sekunde:</source>
        <translation>Moves per second:</translation>
    </message>
    <message>
        <source>Berechnungsdauer:</source>
        <translation>Time calculating:</translation>
    </message>
    <message>
        <source>Denktiefe:</source>
        <translation>Search depth:</translation>
    </message>
    <message>
        <source>Stellung Anzahl:</source>
        <translation>Positions:</translation>
    </message>
    <message>
        <source>Bewertete Züge der Stellung:</source>
        <translation>Valued moves of the position:</translation>
    </message>
    <message>
        <source>Restdauer für Stellung:</source>
        <translation>Time left for the position:</translation>
    </message>
    <message>
        <source>Speicherbedarf der Bibliothek:</source>
        <translation>Memory of the library:</translation>
    </message>
    <message>
        <source>(im RAM Speicher)</source>
        <translation>(in RAM)</translation>
    </message>
</context>
<context>
    <name>orvane::DatenbankBauDialog</name>
    <message>
        <source>Datenbank berechnen</source>
        <translation>Build database</translation>
    </message>
    <message>
        <source>Bis Steine je Seite:</source>
        <translation>Up to stones per side:</translation>
    </message>
    <message>
        <source>Einheiten mit mehr Steinen brauchen bis zu 3 GB Arbeitsspeicher und Stunden; kleinere Einheiten sind schnell fertig.</source>
        <translation>Units with more stones need up to 3 GB of memory and hours; smaller units are done quickly.</translation>
    </message>
    <message>
        <source>Starten</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Einheit:</source>
        <translation>Unit:</translation>
    </message>
    <message>
        <source>Einheiten:</source>
        <translation>Units:</translation>
    </message>
    <message>
        <source>Stellungen pro Sekunde:</source>
        <translation>Positions per second:</translation>
    </message>
    <message>
        <source>Restzeit:</source>
        <translation>Remaining time:</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>off</translation>
    </message>
    <message>
        <source>%1 Halbzüge</source>
        <translation>%1 half-moves</translation>
    </message>
    <message>
        <source>Die Datenbank der Zugphase für die Remisgrenze %1 wird im Ordner %2 berechnet. Fertige Einheiten bleiben; ein neuer Start setzt fort, wo die Berechnung angehalten wurde.</source>
        <translation>The database of the moving phase for the draw limit %1 is built in the folder %2. Finished units are kept; a new start continues where the building stopped.</translation>
    </message>
    <message>
        <source>Der Ordner %1 kann nicht angelegt werden (%2).</source>
        <translation>The folder %1 cannot be created (%2).</translation>
    </message>
    <message>
        <source>In den Ordner %1 kann nicht geschrieben werden.</source>
        <translation>The folder %1 cannot be written to.</translation>
    </message>
    <message>
        <source>Während einer anderen Berechnung kann die Datenbank nicht berechnet werden.</source>
        <translation>The database cannot be built while another calculation runs.</translation>
    </message>
    <message>
        <source>Berechnung läuft ...</source>
        <translation>Building ...</translation>
    </message>
    <message>
        <source>Die Berechnung kann nicht gestartet werden (%1).</source>
        <translation>The building cannot be started (%1).</translation>
    </message>
    <message>
        <source>Wird angehalten ...</source>
        <translation>Stopping ...</translation>
    </message>
    <message>
        <source>erster Durchgang</source>
        <translation>first pass</translation>
    </message>
    <message>
        <source>Schicht %1</source>
        <translation>layer %1</translation>
    </message>
    <message>
        <source>Datei schreiben</source>
        <translation>writing the file</translation>
    </message>
    <message>
        <source>vorhandene Datei prüfen</source>
        <translation>checking the existing file</translation>
    </message>
    <message>
        <source>Zwischenstand sichern</source>
        <translation>saving a checkpoint</translation>
    </message>
    <message>
        <source>%1 Mio.</source>
        <translation>%1 M</translation>
    </message>
    <message>
        <source>%1 fertig, %2 offen</source>
        <translation>%1 done, %2 open</translation>
    </message>
    <message>
        <source>Fertig: %1 Einheiten berechnet, %2 waren schon vorhanden.</source>
        <translation>Done: %1 units built, %2 were already there.</translation>
    </message>
    <message>
        <source>Angehalten. Ein neuer Start setzt hier fort.</source>
        <translation>Stopped. A new start continues here.</translation>
    </message>
    <message>
        <source>Angehalten bei Einheit %1. Ein neuer Start setzt dort fort.</source>
        <translation>Stopped at unit %1. A new start continues there.</translation>
    </message>
    <message>
        <source>Die Berechnung wurde mit einem Fehler beendet: %1</source>
        <translation>The building ended with an error: %1</translation>
    </message>
</context>
<context>
    <name>orvane::DatenbankGruppe</name>
    <message>
        <source>Datenbank</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>Datenbank verwenden</source>
        <translation>Use database</translation>
    </message>
    <message>
        <source>Die starke Suche spielt nach dem Setzen mit der Datenbank, die Zugbewertung zeigt ihre Werte.</source>
        <translation>After the placing phase the strong search plays with the database, and the move valuation shows its values.</translation>
    </message>
    <message>
        <source>Ordner wählen...</source>
        <translation>Choose folder...</translation>
    </message>
    <message>
        <source>Datenbank berechnen...</source>
        <translation>Build database...</translation>
    </message>
    <message>
        <source>Ordner:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>Ordner der Datenbank</source>
        <translation>Database folder</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>off</translation>
    </message>
    <message>
        <source>%1 Halbzüge</source>
        <translation>%1 half-moves</translation>
    </message>
    <message>
        <source>%1 von %2 Einheiten vorhanden (Remisgrenze: %3)</source>
        <translation>%1 of %2 units present (draw limit: %3)</translation>
    </message>
</context>
<context>
    <name>orvane::FensterAnzeige</name>
    <message>
        <source>Anzahl der bewerteten Züge: %1 / %2</source>
        <translation>Valued moves: %1 / %2</translation>
    </message>
    <message>
        <source>Computer Denkzeit: %1 Sek.</source>
        <translation>Computer thinking time: %1 s</translation>
    </message>
</context>
<context>
    <name>orvane::LibraryPage</name>
    <message>
        <source>Bibliothek...</source>
        <translation>Library...</translation>
    </message>
    <message>
        <source>öffnen...</source>
        <translation>open...</translation>
    </message>
    <message>
        <source>speichern...</source>
        <translation>save...</translation>
    </message>
    <message>
        <source>Einträge einlesen...</source>
        <translation>import entries...</translation>
    </message>
    <message>
        <source>Speichern beim Schließen</source>
        <translation>Save on closing</translation>
    </message>
    <message>
        <source>vollständig löschen</source>
        <translation>delete everything</translation>
    </message>
    <message>
        <source>inaktive Züge löschen</source>
        <translation>delete inactive moves</translation>
    </message>
    <message>
        <source>Installationsbibliothek wiederherstellen</source>
        <translation>restore the installation library</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Einzelauswahl</source>
        <translation>Single choice</translation>
    </message>
    <message>
        <source>Bibliothek (*.bib)</source>
        <translation>Library (*.bib)</translation>
    </message>
    <message>
        <source>Bibliothek speichern</source>
        <translation>Save library</translation>
    </message>
    <message>
        <source>Bibliothek öffnen</source>
        <translation>Open library</translation>
    </message>
    <message>
        <source>Einträge einlesen</source>
        <translation>Import entries</translation>
    </message>
    <message>
        <source>Bibliothek (*.sbib)</source>
        <translation>Library entries (*.sbib)</translation>
    </message>
    <message>
        <source>aktiv</source>
        <translation>active</translation>
    </message>
    <message>
        <source>Mindest Denktiefe</source>
        <translation>Minimum search depth</translation>
    </message>
    <message>
        <source>Öffnen der Bibliotheksdatei nicht möglich </source>
        <translation>The library file cannot be opened </translation>
    </message>
</context>
<context>
    <name>orvane::OptionsPage</name>
    <message>
        <source>Automatische Zugziehung</source>
        <translation>Computer moves automatically</translation>
    </message>
    <message>
        <source>Tonsignal bei Computerzug</source>
        <translation>Sound on the computer&apos;s move</translation>
    </message>
    <message>
        <source>Notationen einblenden</source>
        <translation>Show the notation</translation>
    </message>
    <message>
        <source>Holzfiguren</source>
        <translation>Wooden stones</translation>
    </message>
    <message>
        <source>Speichern einer Log.zk nach jedem Zug</source>
        <translation>Save a Log.zk after every move</translation>
    </message>
    <message>
        <source>Speichern von BibEintraege.sbib</source>
        <translation>Save BibEintraege.sbib</translation>
    </message>
    <message>
        <source>Spieler gegen Spieler</source>
        <translation>Player against player</translation>
    </message>
    <message>
        <source>Vollständige Bewertung des 1. Zuges</source>
        <translation>Full valuation of the first move</translation>
    </message>
    <message>
        <source>Thread Kontrolle</source>
        <translation>Threads</translation>
    </message>
    <message>
        <source>Nutzung EINER CPU</source>
        <translation>Use ONE CPU</translation>
    </message>
    <message>
        <source>Nutzung mehrerer CPUs/Threads</source>
        <translation>Use several CPUs/threads</translation>
    </message>
    <message>
        <source>Suchverfahren</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>klassisch</source>
        <translation>classic</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>Denkzeit / Denktiefe</source>
        <translation>Thinking time / search depth</translation>
    </message>
    <message>
        <source>--- OFF ---     Denktiefe in Zügen:</source>
        <translation>--- OFF ---     Search depth in moves:</translation>
    </message>
    <message>
        <source>eine Sekunde</source>
        <translation>one second</translation>
    </message>
    <message>
        <source>fünf Sekunden</source>
        <translation>five seconds</translation>
    </message>
    <message>
        <source>zehn Sekunden</source>
        <translation>ten seconds</translation>
    </message>
    <message>
        <source>dreißig Sekunden</source>
        <translation>thirty seconds</translation>
    </message>
    <message>
        <source>eine Minute</source>
        <translation>one minute</translation>
    </message>
    <message>
        <source>drei Minuten</source>
        <translation>three minutes</translation>
    </message>
    <message>
        <source>Remis nach x Vollzügen (!) ohne Zarke</source>
        <translation>Draw after x full moves (!) without a mill</translation>
    </message>
    <message>
        <source>--- OFF ---</source>
        <translation>--- OFF ---</translation>
    </message>
    <message>
        <source>nach 20 Vollzügen (20x2 Züge)</source>
        <translation>after 20 full moves (20x2 moves)</translation>
    </message>
    <message>
        <source>nach 30 Vollzügen (30x2 Züge)</source>
        <translation>after 30 full moves (30x2 moves)</translation>
    </message>
    <message>
        <source>nach 50 Vollzügen (50x2 Züge)</source>
        <translation>after 50 full moves (50x2 moves)</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Die Sprache wechselt beim nächsten Start.</source>
        <translation>The language changes at the next start.</translation>
    </message>
    <message>
        <source>Eröffnungsbibliohtek verwenden</source>
        <translation>Use the opening library</translation>
    </message>
    <message>
        <source>Bei Zeitvorgabe (Denkzeit) nur Einträge ab x Zügen Denktiefe verwenden:</source>
        <translation>With a thinking time, use only entries searched at least x moves deep:</translation>
    </message>
    <message>
        <source>Virtuelle Züge durchführen</source>
        <translation>Play virtual moves</translation>
    </message>
    <message>
        <source>Virtuell ab Zug:</source>
        <translation>Virtual from move:</translation>
    </message>
    <message>
        <source>Spiel speichern...</source>
        <translation>Save game...</translation>
    </message>
    <message>
        <source>Spiel laden...</source>
        <translation>Load game...</translation>
    </message>
    <message>
        <source>Auch über Popup</source>
        <translation>Also in the pop-up menu</translation>
    </message>
    <message>
        <source>Partie exportieren...</source>
        <translation>Export game...</translation>
    </message>
    <message>
        <source>Partie importieren...</source>
        <translation>Import game...</translation>
    </message>
    <message>
        <source>Als PGN-Text, auch über Popup</source>
        <translation>As PGN text, also in the pop-up menu</translation>
    </message>
    <message>
        <source>Aus PGN-Text, auch über Popup</source>
        <translation>From PGN text, also in the pop-up menu</translation>
    </message>
    <message>
        <source>Hilfe auf Website</source>
        <translation>Help on the website</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>Zarke Score</source>
        <translation>Mill Score</translation>
    </message>
    <message>
        <source>Version 2.5.1</source>
        <translation>Version 2.5.1</translation>
    </message>
    <message>
        <source>Nutzung von %1 CPUs</source>
        <translation>Use %1 CPUs</translation>
    </message>
    <message>
        <source>Nutzung von %1 CPUs/Threads</source>
        <translation>Use %1 CPUs/threads</translation>
    </message>
</context>
<context>
    <name>orvane::PartieAnalyseDialog</name>
    <message>
        <source>Partie analysieren</source>
        <translation>Analyse game</translation>
    </message>
    <message>
        <source>Bedenkzeit je Stellung:</source>
        <translation>Time per position:</translation>
    </message>
    <message>
        <source>1 Sek.</source>
        <translation>1 s</translation>
    </message>
    <message>
        <source>5 Sek.</source>
        <translation>5 s</translation>
    </message>
    <message>
        <source>10 Sek.</source>
        <translation>10 s</translation>
    </message>
    <message>
        <source>Tiefe:</source>
        <translation>Depth:</translation>
    </message>
    <message>
        <source>Analysieren</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Grafik speichern...</source>
        <translation>Save graph...</translation>
    </message>
    <message>
        <source>Restzeit: ---</source>
        <translation>Time left: ---</translation>
    </message>
    <message>
        <source>Während einer anderen Berechnung kann die Partie nicht analysiert werden.</source>
        <translation>The game cannot be analysed while another calculation runs.</translation>
    </message>
    <message>
        <source>Die Partie wurde geändert; die Analyse gilt nicht mehr.</source>
        <translation>The game has changed; the analysis no longer applies.</translation>
    </message>
    <message>
        <source>Analyse läuft: Stellung %1 von %2</source>
        <translation>Analysing: position %1 of %2</translation>
    </message>
    <message>
        <source>Analyse gestoppt: %1 von %2 Stellungen bewertet</source>
        <translation>Analysis stopped: %1 of %2 positions valued</translation>
    </message>
    <message>
        <source>Analyse abgeschlossen</source>
        <translation>Analysis finished</translation>
    </message>
    <message>
        <source> – %1 Fehler (?), %2 Patzer (??)</source>
        <translation> – %1 mistakes (?), %2 blunders (??)</translation>
    </message>
    <message>
        <source>Restzeit: </source>
        <translation>Time left: </translation>
    </message>
    <message>
        <source> – noch nicht bewertet</source>
        <translation> – not valued yet</translation>
    </message>
    <message>
        <source>
Bewertung für %1: bester Zug %2, gespielter Zug %3</source>
        <translation>
Valuation for %1: best move %2, move played %3</translation>
    </message>
    <message>
        <source>
Bester Zug: %1, Zugfolge: %2</source>
        <translation>
Best move: %1, line: %2</translation>
    </message>
    <message>
        <source>Grafik speichern</source>
        <translation>Save graph</translation>
    </message>
    <message>
        <source>PNG-Bild (*.png);;SVG-Grafik (*.svg)</source>
        <translation>PNG image (*.png);;SVG graphic (*.svg)</translation>
    </message>
    <message>
        <source>Die Grafik konnte nicht gespeichert werden (%1): %2</source>
        <translation>The graph could not be saved (%1): %2</translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Schwarz</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Zug %1 (%2), %3: %4</source>
        <translation>Move %1 (%2), %3: %4</translation>
    </message>
</context>
<context>
    <name>orvane::PgnAuswahlDialog</name>
    <message>
        <source>Partie wählen</source>
        <translation>Choose a game</translation>
    </message>
    <message>
        <source>Der Text enthält %1 Partien. Welche soll importiert werden?</source>
        <translation>The text holds %1 games. Which one shall be imported?</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Schwarz</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Ergebnis</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Importieren</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>orvane::PlayPage</name>
    <message>
        <source>Weiß am Zug</source>
        <translation>White to move</translation>
    </message>
    <message>
        <source>Schwarz am Zug</source>
        <translation>Black to move</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>Denke</source>
        <translation>Think</translation>
    </message>
    <message>
        <source>Zieh</source>
        <translation>Move now</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Spieler</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Spieler 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Spieler 2</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>Seitentausch</source>
        <translation>Switch sides</translation>
    </message>
    <message>
        <source>Neues Spiel</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>1 Zug zurück</source>
        <translation>Take back 1 move</translation>
    </message>
    <message>
        <source>Erreichte Tiefe:</source>
        <translation>Depth reached:</translation>
    </message>
    <message>
        <source>Bewertete Züge:</source>
        <translation>Valued moves:</translation>
    </message>
    <message>
        <source>Denktiefe in Zügen:</source>
        <translation>Search depth in moves:</translation>
    </message>
</context>
<context>
    <name>orvane::PositionPage</name>
    <message>
        <source>Weiße Steine</source>
        <translation>White stones</translation>
    </message>
    <message>
        <source>Schwarze Steine</source>
        <translation>Black stones</translation>
    </message>
    <message>
        <source>Weiss am Zug &gt;</source>
        <translation>White to move &gt;</translation>
    </message>
    <message>
        <source>Schwarz am Zug &gt;</source>
        <translation>Black to move &gt;</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Anzahl der Steine:</source>
        <translation>Stones on the board:</translation>
    </message>
    <message>
        <source>Platzierte Steine:</source>
        <translation>Stones placed:</translation>
    </message>
    <message>
        <source>Verlorene Steine:</source>
        <translation>Stones lost:</translation>
    </message>
    <message>
        <source>Spielphase:</source>
        <translation>Phase:</translation>
    </message>
</context>
<context>
    <name>orvane::StepListePage</name>
    <message>
        <source>Schreibe StepListe</source>
        <translation>Write step list</translation>
    </message>
    <message>
        <source>Schreibe Puffer</source>
        <translation>Write buffer</translation>
    </message>
    <message>
        <source>Lösche</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>orvane::ValuationPage</name>
    <message>
        <source>Denkzeit:</source>
        <translation>Thinking time:</translation>
    </message>
    <message>
        <source>Berechnete Züge:</source>
        <translation>Moves calculated:</translation>
    </message>
    <message>
        <source>Zuege/Sekunde:</source>
        <translation>Moves/second:</translation>
    </message>
    <message>
        <source>Anzahl der bewerteten Züge: </source>
        <translation>Valued moves: </translation>
    </message>
</context>
<context>
    <name>orvane::ZarkeForm</name>
    <message>
        <source>Partie exportieren...</source>
        <translation>Export game...</translation>
    </message>
    <message>
        <source>Partie importieren...</source>
        <translation>Import game...</translation>
    </message>
    <message>
        <source>Partie kopieren (PGN)</source>
        <translation>Copy game (PGN)</translation>
    </message>
    <message>
        <source>Partie einfügen (PGN)</source>
        <translation>Paste game (PGN)</translation>
    </message>
    <message>
        <source>Partie exportieren</source>
        <translation>Export game</translation>
    </message>
    <message>
        <source>PGN-Datei (*.pgn)</source>
        <translation>PGN file (*.pgn)</translation>
    </message>
    <message>
        <source>Partie importieren</source>
        <translation>Import game</translation>
    </message>
    <message>
        <source>Der Text in der Zwischenablage ist größer als 32 MB und wurde nicht gelesen.</source>
        <translation>The text on the clipboard is larger than 32 MB and was not read.</translation>
    </message>
    <message>
        <source>Der Text in der Zwischenablage ist keine lesbare PGN-Partie: </source>
        <translation>The text on the clipboard is no readable PGN game: </translation>
    </message>
    <message>
        <source>Partie analysieren</source>
        <translation>Analyse game</translation>
    </message>
    <message>
        <source>Zarke Brett</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>Eröffnungen</source>
        <translation>Openings</translation>
    </message>
    <message>
        <source>Stellung</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Optionen</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Ablage</source>
        <translation>Tray</translation>
    </message>
    <message>
        <source>StepListe</source>
        <translation>Step list</translation>
    </message>
    <message>
        <source>Speichern...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>Laden...</source>
        <translation>Load...</translation>
    </message>
    <message>
        <source>Die Sprache kann nicht in %1 gespeichert werden.</source>
        <translation>The language cannot be saved in %1.</translation>
    </message>
    <message>
        <source>Bibliothek laden ...</source>
        <translation>Loading the library ...</translation>
    </message>
    <message>
        <source>Bibliothek speichern ...</source>
        <translation>Saving the library ...</translation>
    </message>
    <message>
        <source>%1 konnte beim Start nicht gelesen werden und wird nicht überschrieben. Die Bibliothek wurde als %2 gespeichert.</source>
        <translation>%1 could not be read at start and is not overwritten. The library was saved as %2.</translation>
    </message>
    <message>
        <source>Spiel speichern</source>
        <translation>Save game</translation>
    </message>
    <message>
        <source>Zarke Datei (*.zk)</source>
        <translation>Mill game file (*.zk)</translation>
    </message>
    <message>
        <source>Spiel laden</source>
        <translation>Load game</translation>
    </message>
    <message>
        <source>Zugbewertung</source>
        <translation>Move valuation</translation>
    </message>
</context>
<context>
    <name>orvane::ZarkeScore</name>
    <message>
        <source>Messung läuft ... %1s</source>
        <translation>Measuring ... %1s</translation>
    </message>
</context>
</TS>
