#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the 77 shipped description files data/"Fichier N.txt" from the table below.

Each file is Windows-1252 text with CR LF line ends and 23 lines: a caption line before every
value and a blank line after it, so that a teacher who opens a file in a text editor sees what
each line means. The program reads lines 2, 5, 8, 11, 14-17, 20 and 23 only.

    make_descriptions.py            rewrite data/ from the table
    make_descriptions.py --check    check the table (arithmetic of every example, shape of every
                                    value) and that data/ holds exactly what the table gives

The examples are equality chains ("45 + 9 = 45 + 10 - 1 = 54"), optionally followed by a reason
in brackets ("(car 7 x 8 = 56)") or a second chain after " et "; --check evaluates every member
of every chain with exact fractions, so a slip in an example fails the check.

The rule and the example are French text that the rule window wraps: a no-break space (written
\xa0 in the table, byte 0xA0 in the files) stands before every ":", ";", "!" and "?", the
division sign of the examples ("56\xa0: 7") included, so that none of them starts a line, and
between the groups of three digits of a number that the main window writes grouped ("1\xa0000").
"""
import argparse
import re
import sys
from fractions import Fraction
from pathlib import Path

# Codes of the program's own question generators. Any other code is generic: an operator
# ("+", "-", "x" or ":"), a blank and a number; its four wrong-answer rules then apply.
LETTERED = (
    [f"+ {c}" for c in "abcdefghijklm"]
    + [f"- {c}" for c in "cdefghijklmn"]
    + ["+- a", "+- b"]
    + [f"x {c}" for c in "abcdefghi"]
    + [f": {c}" for c in "abcdefghijk"]
)

# Lettered codes draw their wrong proposals themselves: lines 14 to 17 only say so.
NO_RULES = ["(choisies par le programme pour ce type de calcul)", "", "", ""]

# Shape of the first member of an example, for each lettered code: the example must ask the
# kind of calculation the code draws.
QUESTION_SHAPE = {
    "+ a": r"(\d+) \+ \1",
    "+ b": r"\d\d \+ \d \+ \d",
    "+ c": r"\d{3} \+ [1-9]0",
    "+ d": r"\d{3} \+ [1-9][1-9]0",
    "+ e": r"\d{4} \+ [1-9]00",
    "+ f": r"\(\d \+ \d\) x \d",
    "+ g": r"\(\d x \d\) \+ \d",
    "+ h": r"\d{3} \+ [123]1",
    "+ i": r"\d\d \+ \d,\d",
    "+ j": r"(\d,\d) \+ \1",
    "+ k": r"(\d\d,\d) \+ \1",
    "+ l": r"(\d,\d) \+ \1 \+ \1",
    "+ m": r"\d\d,\d \+ (\d\d,\d|\d,\d\d)",
    "- c": r"\d{3} - [1-9]0",
    "- d": r"\d\d - \d",
    "- e": r"\d\d - \d\d",
    "- f": r"\d{3} - [1-9]0",
    "- g": r"\d{3} - \d{3}",
    "- h": r"\d{3}0 - [1-9]0",
    "- i": r"\d{3} - [123]1",
    "- j": r"\d{3},\d\d - \d\d",
    "- k": r"\d,\d - \d,\d",
    "- l": r"\d - \d,\d{3}",
    "- m": r"\d\d - \d\d",
    "- n": r"100 - \d\d",
    "+- a": r"\d{3} [+-] [1-9]0",
    "+- b": r"\d{4} [+-] [1-9]00",
    "x a": r"[1-9]0 x [123]0",
    "x b": r"[1-9]0 x [1-9]0",
    "x c": r"\d\d x 50",
    "x d": r"\d\d x 25",
    "x e": r"\d,\d{2,3} x (10|100|1\xa0000)",
    "x f": r"\d,\d x 2",
    "x g": r"\d,\d\d x 2",
    "x h": r"\d,\d x [2-46-9]",
    "x i": r"[1-9]0,\d x [2-46-9]",
    ": a": r"\d+\xa0: 2",
    ": b": r"\d+\xa0: 2",
    ": c": r"\d+\xa0: 2",
    ": d": r"\d\d\xa0: 3",
    ": e": r"\d\d?\xa0: [2-9]",
    ": f": r"\d{2,3}\xa0: 5",
    ": g": r"\d+00\xa0: 10{1,2}",
    ": h": r"\d+ / 10{1,2}",
    ": i": r"\d*[13579] / 2",
    ": j": r"\d*[02468] / 4",
    ": k": r"\d\d,\d / 10{1,3}",
}


def generic(n, code, rules, lo, hi, rule, example):
    return dict(n=n, code=code, rules=rules, lo=lo, hi=hi, rule=rule, example=example)


def lettered(n, code, lo, hi, rule, example):
    return dict(n=n, code=code, rules=NO_RULES, lo=lo, hi=hi, rule=rule, example=example)


# One row per calculation: number, kind code, wrong-answer rules (generic codes), smallest and
# largest main operand, rule text and worked example. Titles come from the catalogue.
#
# A wrong-answer rule is one fixed operation applied to every main operand, so each must be a
# slip a pupil can make with every number between the bounds: a step of the method left out or
# taken the wrong way (45 + 9 done as 45 + 10 + 1), one step too many or too few when counting
# on or back, a ten or a hundred too many or too few in a result that has that digit, the wrong
# operation. The bounds keep every proposal at 0 or above and the four rules apart.
ENTRIES = [
    generic(1, "+ 2", ["+ 1", "+ 3", "+ 12", "- 2"], 10, 98,
            "Pour ajouter 2, avance de 1, puis encore de 1. Si tu arrives à 10 unités, "
            "tu passes à la dizaine suivante.",
            "38 + 2 = 39 + 1 = 40"),
    generic(2, "+ 3", ["+ 2", "+ 4", "+ 13", "- 3"], 10, 97,
            "Pour ajouter 3\xa0: si tu dépasses la dizaine, complète d'abord jusqu'à la dizaine "
            "suivante, puis ajoute ce qui reste de 3.",
            "48 + 3 = 48 + 2 + 1 = 50 + 1 = 51"),
    generic(3, "+ 10", ["+ 1", "+ 11", "+ 20", "+ 9"], 10, 90,
            "Pour ajouter 10, ajoute une dizaine\xa0: le nombre de dizaines augmente de 1 et le "
            "chiffre des unités ne change pas.",
            "47 + 10 = 57"),
    generic(4, "+ 10", ["+ 1", "+ 11", "+ 20", "+ 100"], 100, 990,
            "Pour ajouter 10, ajoute une dizaine\xa0: le nombre de dizaines augmente de 1 et le "
            "chiffre des unités ne change pas. Attention\xa0: 10 dizaines font une centaine.",
            "395 + 10 = 405"),
    lettered(5, "+ a", 1, 20,
             "Le double d'un nombre, c'est ce nombre ajouté à lui-même. Pour un nombre de "
             "2 chiffres, double les dizaines, puis les unités, et ajoute les deux résultats.",
             "17 + 17 = 20 + 14 = 34"),
    generic(6, "+ 4", ["+ 3", "+ 5", "+ 14", "- 4"], 10, 96,
            "Pour ajouter 4\xa0: si tu dépasses la dizaine, complète d'abord jusqu'à la dizaine "
            "suivante, puis ajoute ce qui reste de 4.",
            "57 + 4 = 57 + 3 + 1 = 60 + 1 = 61"),
    generic(7, "+ 5", ["+ 4", "+ 6", "+ 15", "- 5"], 10, 95,
            "Pour ajouter 5\xa0: si tu dépasses la dizaine, complète d'abord jusqu'à la dizaine "
            "suivante, puis ajoute ce qui reste de 5.",
            "68 + 5 = 68 + 2 + 3 = 70 + 3 = 73"),
    generic(8, "+ 100", ["+ 10", "+ 1", "+ 110", "+ 200"], 100, 900,
            "Pour ajouter 100, ajoute une centaine\xa0: le nombre de centaines augmente de "
            "1\xa0; les chiffres des dizaines et des unités ne changent pas.",
            "358 + 100 = 458"),
    lettered(9, "+ b", 11, 89,
             "Parmi les deux petits nombres, ajoute d'abord celui qui complète le grand nombre "
             "jusqu'à la dizaine supérieure, puis ajoute l'autre. Si le grand nombre se "
             "termine déjà par 0, c'est 10 qui le mène à la dizaine supérieure\xa0: ajoute "
             "d'abord 10, puis l'autre nombre.",
             "27 + 5 + 3 = 27 + 3 + 5 = 30 + 5 = 35"),
    generic(10, "+ 11", ["+ 10", "+ 12", "+ 21", "+ 1"], 10, 99,
            "Pour ajouter 11, ajoute d'abord 10 (une dizaine de plus), puis ajoute 1.",
            "47 + 11 = 57 + 1 = 58"),
    generic(11, "+ 9", ["+ 10", "+ 8", "+ 19", "+ 11"], 10, 99,
            "Pour ajouter 9, ajoute 10, puis enlève 1.",
            "45 + 9 = 45 + 10 - 1 = 55 - 1 = 54"),
    lettered(12, "+ c", 100, 999,
             "Pour ajouter des dizaines, ajoute-les au nombre de dizaines\xa0; le chiffre des "
             "unités ne change pas. Attention\xa0: 10 dizaines font une centaine de plus.",
             "367 + 50 = 360 + 50 + 7 = 410 + 7 = 417"),
    generic(13, "+ 8", ["+ 10", "+ 9", "+ 12", "+ 18"], 10, 99,
            "Pour ajouter 8, ajoute 10, puis enlève 2.",
            "46 + 8 = 46 + 10 - 2 = 56 - 2 = 54"),
    generic(14, "+ 3", ["+ 2", "+ 4", "+ 13", "+ 30"], 100, 997,
            "Pour ajouter 3, regarde le chiffre des unités\xa0: si tu dépasses la dizaine, complète "
            "d'abord jusqu'à la dizaine suivante, puis ajoute ce qui reste de 3.",
            "458 + 3 = 458 + 2 + 1 = 460 + 1 = 461"),
    lettered(15, "+ d", 100, 999,
             "Ajoute d'abord les centaines, puis les dizaines. Attention\xa0: 10 dizaines font "
             "une centaine de plus. Le chiffre des unités ne change pas.",
             "345 + 280 = 545 + 80 = 625"),
    lettered(16, "+ e", 1000, 9099,
             "Pour ajouter des centaines, ajoute-les au nombre de centaines\xa0; les chiffres "
             "des dizaines et des unités ne changent pas. 10 centaines font un millier de "
             "plus.",
             "4867 + 300 = 4800 + 300 + 67 = 5100 + 67 = 5167"),
    lettered(17, "+ f", 1, 9,
             "Calcule d'abord l'addition entre parenthèses, puis multiplie son résultat par le "
             "dernier nombre.",
             "(4 + 3) x 5 = 7 x 5 = 35"),
    lettered(18, "+ g", 1, 9,
             "Calcule d'abord la multiplication entre parenthèses, puis ajoute le dernier "
             "nombre à son résultat.",
             "(4 x 3) + 5 = 12 + 5 = 17"),
    generic(19, "+ 19", ["+ 20", "+ 21", "+ 9", "+ 29"], 100, 999,
            "Pour ajouter 19, ajoute 20, puis enlève 1.",
            "347 + 19 = 347 + 20 - 1 = 367 - 1 = 366"),
    lettered(20, "+ h", 100, 999,
             "Pour ajouter 11, 21 ou 31, ajoute d'abord les dizaines (10, 20 ou 30), puis "
             "ajoute 1.",
             "345 + 21 = 365 + 1 = 366"),
    lettered(21, "+ i", 10, 99,
             "Ajoute le nombre entier à la partie entière du nombre décimal\xa0; la partie "
             "décimale ne change pas.",
             "45 + 3,4 = 48 + 0,4 = 48,4"),
    lettered(22, "+ j", 1, 9,
             "Additionne les parties entières, puis les dixièmes. 10 dixièmes font une unité "
             "de plus.",
             "3,7 + 3,7 = 6 + 1,4 = 7,4"),
    lettered(23, "+ k", 1, 9,
             "Double la partie entière, puis les dixièmes. 10 dixièmes font une unité de plus.",
             "34,6 + 34,6 = 68 + 1,2 = 69,2"),
    lettered(24, "+ l", 1, 9,
             "Ajoute trois fois la partie entière, puis trois fois les dixièmes. 10 dixièmes "
             "font une unité de plus.",
             "3,4 + 3,4 + 3,4 = 9 + 1,2 = 10,2"),
    lettered(25, "+ m", 1, 9,
             "Additionne les parties entières, puis les parties décimales\xa0: les dixièmes avec "
             "les dixièmes, les centièmes avec les centièmes. N'oublie pas les retenues.",
             "34,5 + 7,43 = 41 + 0,93 = 41,93"),
    generic(26, "- 2", ["- 1", "- 3", "- 2 + 10", "+ 2"], 10, 99,
            "Pour enlever 2, recule de 1, puis encore de 1. Si tu passes sous la dizaine, le "
            "chiffre des dizaines diminue de 1.",
            "41 - 2 = 40 - 1 = 39"),
    generic(27, "- 3", ["- 2", "- 4", "- 3 + 10", "+ 3"], 10, 99,
            "Pour enlever 3\xa0: si tu passes sous la dizaine, recule d'abord jusqu'à elle, puis "
            "enlève ce qui reste de 3.",
            "52 - 3 = 52 - 2 - 1 = 50 - 1 = 49"),
    generic(28, "- 10", ["- 1", "- 9", "- 11", "+ 10"], 11, 99,
            "Pour enlever 10, enlève une dizaine\xa0: le chiffre des dizaines diminue de 1 et le "
            "chiffre des unités ne change pas.",
            "74 - 10 = 64"),
    generic(29, "- 4", ["- 3", "- 5", "- 4 + 10", "+ 4"], 10, 99,
            "Pour enlever 4\xa0: si tu passes sous la dizaine, recule d'abord jusqu'à elle, puis "
            "enlève ce qui reste de 4.",
            "63 - 4 = 63 - 3 - 1 = 60 - 1 = 59"),
    generic(30, "- 11", ["- 10", "- 1", "- 9", "+ 11"], 11, 99,
            "Pour enlever 11, enlève d'abord 10 (une dizaine de moins), puis enlève 1.",
            "57 - 11 = 47 - 1 = 46"),
    lettered(31, "- m", 10, 94,
             "Les deux nombres sont proches\xa0: compte de combien il faut avancer pour aller du "
             "plus petit au plus grand. Si tu passes une dizaine, arrête-toi d'abord sur elle.",
             "52 - 48 = 2 + 2 = 4"),
    generic(32, "- 9", ["- 10", "- 8", "- 11", "- 9 + 10"], 11, 99,
            "Pour enlever 9, enlève 10, puis ajoute 1.",
            "54 - 9 = 54 - 10 + 1 = 44 + 1 = 45"),
    lettered(33, "- c", 100, 999,
             "Pour enlever des dizaines, enlève-les du nombre de dizaines\xa0; le chiffre des "
             "unités ne change pas.",
             "425 - 60 = 420 - 60 + 5 = 360 + 5 = 365"),
    generic(34, "- 8", ["- 10", "- 9", "- 12", "- 8 + 10"], 12, 99,
            "Pour enlever 8, enlève 10, puis ajoute 2.",
            "53 - 8 = 53 - 10 + 2 = 43 + 2 = 45"),
    lettered(35, "- e", 1, 9,
             "Soustrais les dizaines des dizaines, puis les unités des unités\xa0: il n'y a pas de "
             "retenue.",
             "75 - 32 = (70 - 30) + (5 - 2) = 40 + 3 = 43"),
    lettered(36, "- d", 19, 99,
             "Si tu passes sous la dizaine, recule d'abord jusqu'à elle, puis enlève ce qui "
             "reste.",
             "43 - 7 = 43 - 3 - 4 = 40 - 4 = 36"),
    lettered(37, "- n", 10, 90,
             "Cherche ce qu'il faut ajouter au nombre pour arriver à 100\xa0: complète d'abord "
             "jusqu'à la dizaine suivante, puis jusqu'à 100.",
             "100 - 37 = 3 + 60 = 63"),
    lettered(38, "- f", 190, 999,
             "Un nombre terminé par 0 est un nombre entier de dizaines (80, c'est 8 dizaines). "
             "Enlève ces dizaines du nombre de dizaines du premier nombre\xa0; le chiffre des "
             "unités ne change pas.",
             "347 - 80 = 340 - 80 + 7 = 260 + 7 = 267"),
    lettered(39, "- g", 1, 9,
             "Soustrais chiffre par chiffre\xa0: les centaines, puis les dizaines, puis les "
             "unités. Il n'y a pas de retenue.",
             "756 - 321 = 400 + 30 + 5 = 435"),
    generic(41, "- 19", ["- 20", "- 21", "- 9", "- 29"], 100, 999,
            "Pour enlever 19, enlève 20, puis ajoute 1.",
            "345 - 19 = 345 - 20 + 1 = 325 + 1 = 326"),
    lettered(40, "- h", 100, 999,
             "Les deux nombres se terminent par 0\xa0: calcule sans ce 0, puis remets-le à droite "
             "du résultat.",
             "4520 - 70 = (452 - 7) x 10 = 445 x 10 = 4450"),
    lettered(42, "- i", 131, 999,
             "Pour enlever 11, 21 ou 31, enlève d'abord les dizaines (10, 20 ou 30), puis "
             "enlève 1.",
             "345 - 21 = 325 - 1 = 324"),
    lettered(43, "- j", 11, 99,
             "Enlève le nombre entier à la partie entière du nombre décimal\xa0; la partie "
             "décimale ne change pas.",
             "345,27 - 27 = 318 + 0,27 = 318,27"),
    lettered(44, "- k", 1, 9,
             "Enlève d'abord la partie entière, puis les dixièmes.",
             "7,4 - 5,2 = 7,4 - 5 - 0,2 = 2,4 - 0,2 = 2,2"),
    lettered(45, "- l", 1, 9,
             "Cherche ce qu'il faut ajouter au nombre décimal pour arriver à l'entier\xa0: complète "
             "les dixièmes et les centièmes à 9, et les millièmes à 10.",
             "5 - 4,567 = 0,433 (car 4,567 + 0,433 = 5)"),
    lettered(46, "+- a", 100, 999,
             "Pour ajouter ou enlever des dizaines entières, change seulement le nombre de "
             "dizaines\xa0: le chiffre des unités ne bouge pas.",
             "345 - 70 = 340 - 70 + 5 = 270 + 5 = 275"),
    lettered(47, "+- b", 1000, 9999,
             "Pour ajouter ou enlever des centaines entières, change seulement le nombre de "
             "centaines\xa0: les chiffres des dizaines et des unités ne bougent pas.",
             "4567 - 800 = 4500 - 800 + 67 = 3700 + 67 = 3767"),
    generic(48, "x 2", ["x 2 + 1", "x 2 - 1", "x 2 + 2", "x 2 - 2"], 1, 20,
            "Pour trouver le double, double les dizaines, puis les unités, et ajoute les deux "
            "résultats.",
            "17 x 2 = 20 + 14 = 34"),
    generic(49, "x 2", ["x 2 + 1", "x 2 - 1", "x 2 + 2", "x 2 - 2"], 1, 50,
            "Pour trouver le double, double les dizaines, puis les unités, et ajoute les deux "
            "résultats.",
            "36 x 2 = 60 + 12 = 72"),
    generic(50, "x 2", ["x 2 + 1", "x 2 - 1", "x 2 + 2", "x 2 - 2"], 1, 100,
            "Pour trouver le double, double les dizaines, puis les unités, et ajoute les deux "
            "résultats.",
            "78 x 2 = 140 + 16 = 156"),
    generic(51, "x 4", ["x 2", "x 3", "x 4 + 10", "x 4 - 10"], 11, 20,
            "Multiplier par 4, c'est calculer le double du double\xa0: double le nombre, puis "
            "double le résultat.",
            "17 x 4 = 34 x 2 = 68"),
    generic(52, "x 10", ["x 100", "+ 10", "x 1", "x 10 + 10"], 11, 99,
            "Pour multiplier un nombre entier par 10, écris un 0 à sa droite\xa0: chaque chiffre "
            "prend une valeur 10 fois plus grande.",
            "47 x 10 = 470"),
    generic(53, "x 100", ["x 10", "+ 100", "x 100 + 100", "x 100 - 100"], 11, 99,
            "Pour multiplier un nombre entier par 100, écris deux 0 à sa droite.",
            "47 x 100 = 4700"),
    generic(54, "x 1000", ["x 100", "x 10", "+ 1000", "x 1000 - 1000"], 11, 32,
            "Pour multiplier un nombre entier par 1000, écris trois 0 à sa droite.",
            "25 x 1000 = 25000"),
    generic(55, "x 3", ["x 2", "x 4", "+ 3", "x 3 + 10"], 11, 20,
            "Pour trouver le triple, multiplie les dizaines par 3, puis les unités par 3, et "
            "ajoute les deux résultats.",
            "17 x 3 = 30 + 21 = 51"),
    generic(56, "x 11", ["x 10", "x 11 + 10", "x 11 - 100", "x 11 - 10"], 11, 99,
            "Multiplier par 11, c'est multiplier par 10, puis ajouter le nombre lui-même. "
            "Astuce\xa0: garde le premier chiffre à gauche et le second à droite, et écris "
            "leur somme entre eux\xa0; si cette somme dépasse 9, écris seulement son chiffre "
            "des unités entre eux et ajoute 1 au chiffre de gauche.",
            "57 x 11 = 570 + 57 = 627"),
    lettered(57, "x a", 1, 9,
             "Multiplie les chiffres des dizaines entre eux, puis écris deux 0 à droite du "
             "résultat.",
             "40 x 30 = (4 x 3) x 100 = 12 x 100 = 1200"),
    generic(58, "x 9", ["x 10", "x 8", "x 9 + 1", "x 11"], 10, 99,
            "Pour multiplier par 9, multiplie par 10, puis enlève le nombre une fois.",
            "34 x 9 = 340 - 34 = 306"),
    lettered(59, "x b", 1, 9,
             "Multiplie les chiffres des dizaines entre eux, puis écris deux 0 à droite du "
             "résultat.",
             "70 x 60 = (7 x 6) x 100 = 42 x 100 = 4200"),
    lettered(60, "x c", 5, 49,
             "Multiplier par 50, c'est multiplier par 100 et prendre la moitié\xa0: prends la "
             "moitié du nombre, puis multiplie-la par 100.",
             "46 x 50 = 23 x 100 = 2300"),
    lettered(61, "x d", 3, 24,
             "Multiplier par 25, c'est multiplier par 100 et prendre le quart\xa0: prends le "
             "quart du nombre (la moitié de sa moitié), puis multiplie-le par 100.",
             "52 x 25 = 13 x 100 = 1300"),
    lettered(62, "x e", 1, 9,
             "Pour multiplier un nombre décimal par 10, 100 ou 1\xa0000, chaque chiffre prend "
             "une valeur 10, 100 ou 1\xa0000 fois plus grande\xa0: il se décale de 1, 2 ou 3 "
             "rangs vers la gauche (les unités deviennent des dizaines, des centaines ou des "
             "milliers). Écris un 0 dans chaque rang resté vide jusqu'aux unités.",
             "4,56 x 1\xa0000 = 4\xa0000 + 500 + 60 = 4\xa0560"),
    lettered(63, "x f", 1, 9,
             "Double la partie entière, puis les dixièmes, et ajoute les deux résultats. "
             "10 dixièmes font une unité.",
             "4,7 x 2 = 8 + 1,4 = 9,4"),
    lettered(64, "x g", 1, 9,
             "Double la partie entière, puis la partie décimale comme un nombre de centièmes, "
             "et ajoute les deux résultats. 100 centièmes font une unité.",
             "4,65 x 2 = 8 + 1,3 = 9,3"),
    lettered(65, "x h", 5, 9,
             "Multiplie la partie entière par le nombre d'un chiffre, puis les dixièmes par ce "
             "même nombre\xa0: tu obtiens des dixièmes. Ajoute les deux résultats\xa0; 10 "
             "dixièmes font une unité.",
             "6,3 x 7 = (6 x 7) + (0,3 x 7) = 42 + 2,1 = 44,1"),
    lettered(66, "x i", 1, 9,
             "Multiplie les dizaines par le nombre d'un chiffre, puis les dixièmes par ce même "
             "nombre\xa0: tu obtiens des dixièmes. Ajoute les deux résultats\xa0; 10 dixièmes "
             "font une unité.",
             "30,4 x 7 = (30 x 7) + (0,4 x 7) = 210 + 2,8 = 212,8"),
    lettered(67, ": a", 2, 20,
             "Pour trouver la moitié, pense aux doubles\xa0: cherche le nombre qui, ajouté à "
             "lui-même, donne le nombre de départ.",
             "34\xa0: 2 = 17 (car 17 + 17 = 34)"),
    lettered(68, ": b", 1, 50,
             "Partage le nombre en dizaines et en unités\xa0: prends la moitié de chaque partie, "
             "puis ajoute les deux moitiés.",
             "76\xa0: 2 = 35 + 3 = 38"),
    lettered(69, ": c", 1, 100,
             "Partage le nombre en centaines, en dizaines et en unités\xa0: prends la moitié de "
             "chaque partie, puis ajoute les moitiés.",
             "174\xa0: 2 = 50 + 35 + 2 = 87"),
    lettered(70, ": d", 4, 33,
             "Si le nombre est dans la table de 3, tu connais le résultat. Sinon, partage-le "
             "en deux multiples de 3 faciles à diviser (30, 60 ou 90, et un nombre de la table "
             "de 3), divise chacun par 3, puis ajoute les deux résultats.",
             "72\xa0: 3 = (60\xa0: 3) + (12\xa0: 3) = 20 + 4 = 24"),
    lettered(71, ": e", 3, 9,
             "Diviser, c'est chercher le nombre qui, multiplié par le diviseur, donne le "
             "nombre de départ\xa0: récite la table du diviseur.",
             "56\xa0: 7 = 8 (car 7 x 8 = 56)"),
    lettered(72, ": f", 3, 199,
             "Diviser par 5, c'est diviser par 10 et prendre le double\xa0: prends le double du "
             "nombre, puis divise-le par 10.",
             "65\xa0: 5 = 130\xa0: 10 = 13"),
    lettered(73, ": g", 1, 99,
             "Pour diviser par 10 un nombre terminé par 0, enlève son dernier 0\xa0; pour "
             "diviser par 100 un nombre terminé par 00, enlève ses deux derniers 0. Chaque "
             "chiffre prend une valeur 10 ou 100 fois plus petite.",
             "4500\xa0: 10 = 450 et 4500\xa0: 100 = 45"),
    lettered(74, ": h", 101, 999,
             "Pour diviser par 10, chaque chiffre prend une valeur 10 fois plus petite\xa0: "
             "les centaines deviennent des dizaines, les dizaines des unités, les unités des "
             "dixièmes. Pour diviser par 100, chaque chiffre prend une valeur 100 fois plus "
             "petite\xa0: les centaines deviennent des unités, les dizaines des dixièmes, les "
             "unités des centièmes.",
             "374 / 10 = 30 + 7 + 0,4 = 37,4 et 374 / 100 = 3 + 0,7 + 0,04 = 3,74"),
    lettered(75, ": i", 2, 49,
             "Un nombre impair n'a pas de moitié entière\xa0: prends la moitié du nombre pair "
             "juste avant, puis ajoute 0,5.",
             "37 / 2 = 18 + 0,5 = 18,5"),
    lettered(76, ": j", 5, 249,
             "Diviser par 4, c'est prendre la moitié de la moitié.",
             "246 / 4 = 123 / 2 = 61,5"),
    lettered(77, ": k", 10, 99,
             "Pour diviser par 10, 100 ou 1000, chaque chiffre prend une valeur 10, 100 ou "
             "1000 fois plus petite\xa0: il se décale de 1, 2 ou 3 rangs vers la droite. S'il "
             "n'y a plus de chiffre aux unités, écris-y 0\xa0; écris aussi un 0 dans chaque "
             "rang resté vide après la virgule.",
             "34,5 / 100 = 0,3 + 0,04 + 0,005 = 0,345"),
]

CAPTIONS = ["Titre :", "Règle :", "Exemple :", "Type de calcul :", "Erreurs proposées :",
            "Plus petit nombre :", "Plus grand nombre :"]


def catalogue_titles(root):
    """Title texts of the 77 calculations, read from the program's own catalogue."""
    source = (root / "app" / "window" / "catalogue.cpp").read_text(encoding="utf-8")
    rows = re.findall(r'\{(\d+), "[^"]*", "[^"]*", "([^"]*)"\}', source)
    titles = {int(n): t for n, t in rows}
    if sorted(titles) != list(range(1, 78)):
        sys.exit("catalogue.cpp: could not read the 77 titles")
    # The catalogue keeps a typing slip that the window title shows; the file does not.
    titles[34] = titles[34].removesuffix("3")
    return titles


def lines_of(entry, title):
    return [
        CAPTIONS[0], title, "",
        CAPTIONS[1], entry["rule"], "",
        CAPTIONS[2], entry["example"], "",
        CAPTIONS[3], entry["code"], "",
        CAPTIONS[4], *entry["rules"], "",
        CAPTIONS[5], str(entry["lo"]), "",
        CAPTIONS[6], str(entry["hi"]),
    ]


def file_bytes(entry, title):
    return "".join(line + "\r\n" for line in lines_of(entry, title)).encode("cp1252")


# --- checks ------------------------------------------------------------------------------

NBSP = "\xa0"
# A number ("45", "4,56", grouped "1\xa0000") or an operator, after blanks of either kind.
TOKEN = re.compile(r"[ \xa0]*(\d{1,3}(?:\xa0\d{3})+(?:,\d+)?|\d+(?:,\d+)?|[-+x:/()])")
NUMBER = re.compile(r"\d{1,3}(?:\xa0\d{3})+(?:,\d+)?|\d+(?:,\d+)?")


def evaluate(expression):
    """Exact value of an example member: decimal commas, digit groups, + - x : / and brackets."""
    tokens, pos = [], 0
    while pos < len(expression):
        m = TOKEN.match(expression, pos)
        if not m:
            raise ValueError(f"cannot read {expression[pos:]!r}")
        tokens.append(m.group(1))
        pos = m.end()
    python = " ".join(
        f"Fraction('{t.replace(NBSP, '').replace(',', '.')}')" if t[0].isdigit()
        else {"x": "*", ":": "/"}.get(t, t) for t in tokens)
    return eval(python, {"Fraction": Fraction})  # tokens are numbers and operators only


def check_chain(chain):
    members = [m.strip(" ") for m in chain.split("=")]
    if len(members) < 2:
        raise ValueError(f"{chain!r} is not an equality")
    values = [evaluate(m) for m in members]
    if len(set(values)) != 1:
        raise ValueError(f"{chain!r}: members give {[str(v) for v in values]}")
    if not NUMBER.fullmatch(members[-1]):
        raise ValueError(f"{chain!r} does not end in a number")
    return members[0], values[0]


def check_example(example):
    """Checks every chain of the example; returns the question and value of the first."""
    reason = re.fullmatch(r"(.*) \(car (.*)\)", example)
    chains = [reason.group(1), reason.group(2)] if reason else example.split(" et ")
    results = [check_chain(c) for c in chains]
    return results[0]


def generic_value(code, n):
    v = Fraction(code[2:].replace(" ", ""))
    return {"+": n + v, "-": n - v, "x": n * v}.get(code[0], Fraction(int(n / v)))


def check_entry(entry, title):
    errors = []
    code, rules = entry["code"], entry["rules"]
    text = "".join(lines_of(entry, title))
    try:
        text.encode("cp1252")
    except UnicodeEncodeError as e:
        errors.append(f"not Windows-1252: {e}")
    for name in ("rule", "example"):
        value = entry[name]
        if value != value.strip() or re.search(r"[ \xa0]{2}", value):
            errors.append(f"{name}: stray blanks")
        if re.search(r"[^\xa0][;:!?]|\s[,.]", value):
            errors.append(f"{name}: French needs a no-break space (\\xa0) before ; : ! ? "
                          "and no blank before , .")
        if re.search(r"\xa0(?![;:!?]|\d{3}\b)", value):
            errors.append(f"{name}: a no-break space goes before ; : ! ? or a group of 3 digits only")
    if not entry["rule"][0].isupper() or not entry["rule"].endswith("."):
        errors.append("rule: a sentence starts with a capital and ends with a full stop")
    if not 1 <= entry["lo"] <= entry["hi"]:
        errors.append("bounds: need 1 <= lower <= upper")
    try:
        question, value = check_example(entry["example"])
    except (ValueError, ZeroDivisionError, SyntaxError) as e:
        errors.append(f"example: {e}")
        return errors
    if code in LETTERED:
        if not re.fullmatch(QUESTION_SHAPE[code], question):
            errors.append(f"example: {question!r} is not a question of kind {code!r}")
        if rules != NO_RULES:
            errors.append("a lettered code needs no wrong-answer rules")
    else:
        m = re.fullmatch(r"(\d+)[ \xa0]" + re.escape(code), question)
        if not m or not entry["lo"] <= int(m.group(1)) <= entry["hi"]:
            errors.append(f"example: {question!r} is not '<number in bounds> {code}'")
        elif generic_value(code, Fraction(m.group(1))) != value:
            errors.append(f"example: {question} does not give {value}")
        if len(rules) != 4 or any(not re.fullmatch(r"[-+x:] \d+( [-+] \d+)?", r) for r in rules):
            errors.append(f"rules: four rules of the form 'op number' or 'code op number': {rules}")
    return errors


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="check the table and that data/ matches it; write nothing")
    args = parser.parse_args()
    root = Path(__file__).resolve().parents[2]
    titles = catalogue_titles(root)
    entries = sorted(ENTRIES, key=lambda e: e["n"])
    if [e["n"] for e in entries] != list(range(1, 78)):
        sys.exit("the table must hold calculations 1 to 77 once each")
    failures = 0
    for entry in entries:
        n = entry["n"]
        for error in check_entry(entry, titles[n]):
            print(f"Fichier {n}.txt: {error}")
            failures += 1
        path = root / "data" / f"Fichier {n}.txt"
        wanted = file_bytes(entry, titles[n])
        if args.check:
            if not path.exists() or path.read_bytes() != wanted:
                print(f"Fichier {n}.txt: differs from the table (run make_descriptions.py)")
                failures += 1
        else:
            path.parent.mkdir(exist_ok=True)
            path.write_bytes(wanted)
    if failures:
        print(f"{failures} problem(s)")
        return 1
    print("77 description files " + ("checked" if args.check else "written"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
