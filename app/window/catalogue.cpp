// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue.h"

namespace {
// Number, entry name, menu caption (numbers 1 to 9 led by two blanks so the texts line up), title.
// One line a calculation, as the description tool reads it.
// clang-format off
const std::array<CatalogueEntry, 77> kCatalogue{{
    {1, "mnuA2nb2ch", "  1  Ajouter 2 à des nombres de 2 chiffres", "Ajouter 2 à un nombre de 2 chiffres"},
    {2, "mnuA3nb2ch", "  2  Ajouter 3 à des nombres de 2 chiffres", "Ajouter 3 à un nombre de 2 chiffres"},
    {3, "mnuA10nb2ch", "  3  Ajouter 10 à des nombres de 2 chiffres", "Ajouter 10 à un nombre de 2 chiffres"},
    {4, "mnuA10nb3ch", "  4  Ajouter 10 à des nombres de 3 chiffres", "Ajouter 10 à un nombre de 3 chiffres"},
    {5, "mnuDbl0a20", "  5  Calculer le double des nombres de 0 à 20", "Calculer le double des nombres de 0 à 20"},
    {6, "mnuA4nb2ch", "  6  Ajouter 4 à des nombres de 2 chiffres", "Ajouter 4 à un nombre de 2 chiffres"},
    {7, "mnuA5nb2ch", "  7  Ajouter 5 à des nombres de 2 chiffres", "Ajouter 5 à un nombre de 2 chiffres"},
    {8, "mnuA100nb3ch", "  8  Ajouter 100 à des nombres de 3 chiffres", "Ajouter 100 à un nombre de 3 chiffres"},
    {9, "mnuA3nbdiz", "  9  Ajouter 3 nombres en passant par la dizaine supérieure", "Ajouter 3 nombres en passant par la dizaine supérieure"},
    {10, "mnuA11nb2ch", "10  Ajouter 11 à des nombres de 2 chiffres", "Ajouter 11 à un nombre de 2 chiffres"},
    {11, "mnuA9nb2ch", "11  Ajouter 9 à des nombres de 2 chiffres", "Ajouter 9 à un nombre de 2 chiffres"},
    {12, "mnuAdizNb3ch", "12  Ajouter des dizaines à des nombres de 3 chiffres", "Ajouter des dizaines à des nombres de 3 chiffres"},
    {13, "mnuA8nb2ch", "13  Ajouter 8 à des nombres de 2 chiffres", "Ajouter 8 à un nombre de 2 chiffres"},
    {14, "mnuA3nb3ch", "14  Ajouter 3 à des nombres de 3 chiffres", "Ajouter 3 à un nombre de 3 chiffres"},
    {15, "mnuAcentdiz", "15  Ajouter des centaines et des dizaines (nombres de 3 chiffres)", "Ajouter des centaines et des dizaines (nombres de 3 chiffres)"},
    {16, "mnuAcentnb4ch", "16  Ajouter des centaines à un nombre de 4 chiffres", "Ajouter des centaines à un nombre de 4 chiffres"},
    {17, "mnuAddMult1chpa", "17  Calculer une addition suivie d'une multiplication (nombres de 1 chiffre et parenthèses)", "Calculer une addition suivie d'une multiplication (nombres de 1 chiffre et parenthèses)"},
    {18, "mnuMultAdd1chpa", "18  Calculer une multiplication suivie d'une addition (nombres de 1 chiffre et parenthèses)", "Calculer une multiplication suivie d'une addition (nombres de 1 chiffre et parenthèses)"},
    {19, "mnuA19nb3ch", "19  Ajouter 19 à des nombres de 3 chiffres", "Ajouter 19 à des nombres de 3 chiffres"},
    {20, "mnuA11ou21ou31nb3ch", "20  Ajouter 11, 21 ou 31 à des nombres de 3 chiffres", "Ajouter 11, 21 ou 31 à des nombres de 3 chiffres"},
    {21, "mnuAnbentnbdec", "21  Additionner un nombre entier de 2 chiffres et un nombre décimal de 2 chiffres", "Additionner un nombre entier de 2 chiffres et un nombre décimal de 2 chiffres"},
    {22, "mnuA2nbdecident2ch", "22  Additionner 2 nombres décimaux identiques de 2 chiffres", "Additionner 2 nombres décimaux identiques de 2 chiffres"},
    {23, "mnuA2nbdecident3ch", "23  Additionner 2 nombres décimaux identiques de 3 chiffres", "Additionner 2 nombres décimaux identiques de 3 chiffres"},
    {24, "mnuA3nbdecident2ch", "24  Additionner 3 nombres décimaux identiques de 2 chiffres", "Additionner 3 nombres décimaux identiques de 2 chiffres"},
    {25, "mnuA2nbdecquelc3ch", "25  Additionner 2 nombres décimaux quelconques de 3 chiffres", "Additionner 2 nombres décimaux quelconques de 3 chiffres"},
    {26, "mnuS2nb2ch", "26  Enlever 2 à des nombres de 2 chiffres", "Enlever 2 à un nombre de 2 chiffres"},
    {27, "mnuS3nb2ch", "27  Enlever 3 à des nombres de 2 chiffres", "Enlever 3 à un nombre de 2 chiffres"},
    {28, "mnuS10nb2ch", "28  Enlever 10 à des nombres de 2 chiffres", "Enlever 10 à un nombre de 2 chiffres"},
    {29, "mnuS4nb2ch", "29  Enlever 4 à des nombres de 2 chiffres", "Enlever 4 à un nombre de 2 chiffres"},
    {30, "mnuS11nb2ch", "30  Enlever 11 à des nombres de 2 chiffres", "Enlever 11 à un nombre de 2 chiffres"},
    {31, "mnuS2nb2chproches", "31  Soustraire deux nombres de 2 chiffres proches l'un de l'autre", "Soustraire deux nombres de 2 chiffres proches l'un de l'autre"},
    {32, "mnuS9nb2ch", "32  Enlever 9 à des nombres de 2 chiffres", "Enlever 9 à un nombre de 2 chiffres"},
    {33, "mnuSdiznb3ch", "33  Enlever des dizaines à des nombres de 3 chiffres", "Enlever des dizaines à des nombres de 3 chiffres"},
    {34, "mnuS8nb2ch", "34  Enlever 8 à des nombres de 2 chiffres", "Enlever 8 à un nombre de 2 chiffres3"},
    {35, "mnuSsansret2nb2ch", "35  Soustraire sans retenue 2 nombres de 2 chiffres", "Soustraire sans retenue 2 nombres de 2 chiffres"},
    {36, "mnuSnb1chnb2ch", "36  Enlever un nombre de 1 chiffre à un nombre de 2 chiffres", "Enlever un nombre de 1 chiffre à un nombre de 2 chiffres"},
    {37, "mnuSnb2cha100", "37  Enlever un nombre de 2 chiffres à 100", "Enlever un nombre de 2 chiffres à 100"},
    {38, "mnuSnb2chterm0nb3ch", "38  Enlever un nombre de 2 chiffres terminé par 0 à un nombre de 3 chiffres", "Enlever un nombre de 2 chiffres terminé par 0 à un nombre de 3 chiffres"},
    {39, "mnuSsansret2nb4ch", "39  Soustraire sans retenue 2 nombres de 3 chiffres", "Soustraire sans retenue 2 nombres de 3 chiffres"},
    {40, "mnuSdiznb4ch0", "40  Soustraire des dizaines à des nombres de 4 chiffres terminés par 0", "Soustraire des dizaines à des nombres de 4 chiffres terminés par 0"},
    {41, "mnuS19nb3ch", "41  Enlever 19 à des nombres de 3 chiffres", "Enlever 19 à des nombres de 3 chiffres"},
    {42, "mnuS11ou21ou31nb3ch", "42  Soustraire 11, 21 ou 31 à des nombres de 3 chiffres", "Soustraire 11, 21 ou 31 à des nombres de 3 chiffres"},
    {43, "mnuSnbentanbdec", "43  Soustraire un nombre entier à un nombre décimal", "Soustraire un nombre entier à un nombre décimal"},
    {44, "mnuS2nbdecavret", "44  Soustraire deux nombres décimaux avec retenue à la partie entière", "Soustraire deux nombres décimaux avec retenue à la partie entière"},
    {45, "mnuSdecimalentiersup", "45  Soustraire un décimal à l'entier supérieur", "Soustraire un décimal à l'entier supérieur"},
    {46, "mnuASdizent", "46  Ajouter ou retrancher des dizaines entières à des nombres de 3 chiffres", "Ajouter ou retrancher des dizaines entières à des nombres de 3 chiffres"},
    {47, "mnuAScentent", "47  Ajouter ou retrancher des centaines entières à des nombres de 4 chiffres", "Ajouter ou retrancher des centaines entières à des nombres de 4 chiffres"},
    {48, "mnuDoubnb0a20", "48  Calculer le double des nombres de 1 à 20", "Calculer le double des nombres de 1 à 20"},
    {49, "mnuDoubnb0a50", "49  Calculer le double des nombres de 1 à 50", "Calculer le double des nombres de 1 à 50"},
    {50, "mnuDoubnb0a100", "50  Calculer le double des nombres de 1 à 100", "Calculer le double des nombres de 1 à 100"},
    {51, "mnuMultnb1a20par4", "51  Multiplier un nombre de 11 à 20 par 4", "Multiplier un nombre de 11 à 20 par 4"},
    {52, "mnuMultnb1a99par10", "52  Multiplier un nombre de 11 à 99 par 10", "Multiplier un nombre de 11 à 99 par 10"},
    {53, "mnuMultnb1a99par100", "53  Multiplier un nombre de 11 à 99 par 100", "Multiplier un nombre de 11 à 99 par 100"},
    {54, "mnuMultnb1a99par1000", "54  Multiplier un nombre de 11 à 32 par 1000", "Multiplier un nombre de 11 à 32 par 1000"},
    {55, "mnuTriplenb11a20", "55  Calculer le triple de nombres de 11 à 20", "Calculer le triple de nombres de 11 à 20"},
    {56, "mnuMnb2chpar11", "56  Multiplier un nombre de 2 chiffres par 11", "Multiplier un nombre de 2 chiffres par 11"},
    {57, "mnuM10ou20ou30nb2chterm0", "57  Multiplier par 10, 20 ou 30 un nombre de 2 chiffres terminé par 0", "Multiplier par 10, 20 ou 30 un nombre de 2 chiffres terminé par 0"},
    {58, "mnuMnb2chpar9", "58  Multiplier un nombre de 2 chiffres par 9", "Multiplier un nombre de 2 chiffres par 9"},
    {59, "mnuProd2diz", "59  Calculer un produit de 2 dizaines", "Calculer un produit de 2 dizaines"},
    {60, "mnuMnbpair2chpar50", "60  Multiplier un nombre pair de 2 chiffres par 50", "Multiplier un nombre pair de 2 chiffres par 50"},
    {61, "mnuMnb2chmult4par25", "61  Multiplier un nombre de 2 chiffres multiple de 4 par 25", "Multiplier un nombre de 2 chiffres multiple de 4 par 25"},
    {62, "mnuMnbdec10ou100ou1000", "62  Multiplier un nombre décimal par 10, 100 ou 1000", "Multiplier un nombre décimal par 10, 100 ou 1000"},
    {63, "mnuMdécim2chpar2", "63  Multiplier un nombre décimal de 2 chiffres par 2", "Multiplier un nombre décimal de 2 chiffres par 2"},
    {64, "mnuMdécim3chpar2", "64  Multiplier un nombre décimal de 3 chiffres par 2", "Multiplier un nombre décimal de 3 chiffres par 2"},
    {65, "mnuMdec2chparent1ch", "65  Multiplier un décimal de 2 chiffres par un entier de 1 ch", "Multiplier un décimal de 2 chiffres par un entier de 1 ch"},
    {66, "mnuMdec3chparent1ch", "66  Multiplier un décimal de 3 chiffres par un entier de 1 ch (ch des unités = 0)", "Multiplier un décimal de 3 chiffres par un entier de 1 ch (ch des unités = 0)"},
    {67, "mnuDdoublede0a20par2", "67  Trouver la moitié d'un double de 0 à 20", "Trouver la moitié d'un double de 0 à 20"},
    {68, "mnuDdoublede0a50par2", "68  Trouver la moitié d'un double de 0 à 50", "Trouver la moitié d'un double de 0 à 50"},
    {69, "mnuDdoublede0a100par2", "69  Trouver la moitié d'un double de 0 à 100", "Trouver la moitié d'un double de 0 à 100"},
    {70, "mnuDnb2chpar3", "70  Diviser un nombre de 2 chiffres par 3", "Diviser un nombre de 2 chiffres par 3"},
    {71, "mnuDparnb1chtables0a9", "71  Diviser par un nombre de 1 chiffre (tables de multiplications de 2 à 9)", "Diviser par un nombre de 1 chiffre (tables de multiplications de 2 à 9)"},
    {72, "mnuDmult5de2ou3chpar5", "72  Diviser un multiple de 5 de 2 ou 3 chiffres par 5", "Diviser un multiple de 5 de 2 ou 3 chiffres par 5"},
    {73, "mnuDivpar10et100resent", "73  Diviser un entier par 10 et par 100 (résultat entier)", "Diviser un entier par 10 et par 100 (résultat entier)"},
    {74, "mnuDivpar10et100resdec", "74  Diviser un entier par 10 et par 100 (résultat décimal)", "Diviser un entier par 10 et par 100 (résultat décimal)"},
    {75, "mnuDivpar2entinf100", "75  Diviser par 2 un entier impair inférieur à 100", "Diviser par 2 un entier impair inférieur à 100"},
    {76, "mnuDivnbinf500par4", "76  Diviser par 4 un entier pair inférieur à 500", "Diviser par 4 un entier pair inférieur à 500"},
    {77, "mnuDivdec3chpar10ou100ou1000", "77  Diviser un décimal de 3 chiffres par 10, 100 ou 1000", "Diviser un décimal de 3 chiffres par 10, 100 ou 1000"},
}};
// clang-format on

const std::array<Submenu, 5> kSousMenus{{
    {"mnuAdditions", "&Additions", 1, 25},
    {"mnuSoustractions", "&Soustractions", 26, 45},
    {"mnuAdditSoust", "Additions &ou Soustractions", 46, 47},
    {"mnuMultiplications", "&Multiplications", 48, 66},
    {"mnuDivisions", "&Divisions", 67, 77},
}};
} // namespace

// The reference is to static storage, so it stays valid for the whole run. The entries are listed
// in number order, entry n at index n-1, and findCalculation depends on that order. Reordering or
// removing a line of the table would make numbers point at the wrong calculation.
const std::array<CatalogueEntry, 77> &catalogue()
{
    return kCatalogue;
}

// The five submenus in menu order. Their ranges split 1 to 77 into consecutive runs with no gap or
// overlap: 1–25 additions, 26–45 subtractions, 46–47 additions or subtractions, 48–66
// multiplications, 67–77 divisions. premier and dernier are both included, so the third submenu
// holds exactly two calculations and the last holds eleven. A new calculation needs both a table
// line and a wider range here.
const std::array<Submenu, 5> &submenus()
{
    return kSousMenus;
}

// The bounds come from the array's size, not from a written 77. So 0, negative numbers and 78 give
// nullptr, while 1 and 77 are both found.
const CatalogueEntry *findCalculation(int numero)
{
    if (numero < 1 || numero > static_cast<int>(kCatalogue.size()))
        return nullptr;
    // The subtraction holds only because kCatalogue lists numbers 1 to 77 in order: numero 26
    // reads index 25, the first subtraction, whose own numero is 26 again.
    return &kCatalogue[static_cast<size_t>(numero - 1)];
}

// The title is the program's name, a run of blanks, then the calculation's title. An unknown
// number, such as 0 before any calculation is chosen, gives the program's name alone. That text is
// the same as the about box's first label.
QString calculationWindowTitle(int numero)
{
    const CatalogueEntry *c = findCalculation(numero);
    // No calculation means no separator either: the name is returned without trailing blanks.
    if (!c)
        return QStringLiteral("Rapidomath - Didora ruzoza");
    // Calculation 64 has always had one blank fewer between the name and its title.
    const QString blancs = numero == 64 ? QStringLiteral("    ") : QStringLiteral("     ");
    // titre holds accented UTF-8 text, hence fromUtf8. For 26 this gives the program's name, five
    // blanks, then "Enlever 2 à un nombre de 2 chiffres". For 64 there are four blanks before its
    // title.
    return QStringLiteral("Rapidomath - Didora ruzoza") + blancs + QString::fromUtf8(c->titre);
}
