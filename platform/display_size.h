// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

#include <array>
#include <optional>

/// How large the windows are drawn, in percent of their designed size: the setting "taille"
/// and the menu "Taille de l'affichage". The whole program is scaled alike, so the windows keep
/// their proportions.
namespace displaySize {

/// The sizes offered, smallest first; 100 is the designed size and the default.
constexpr std::array<int, 4> kSizes{100, 125, 150, 200};
constexpr int kDesigned = 100;

/// The size a setting's text names ("125", "125 %"), or nothing when it names none of kSizes.
std::optional<int> fromText(const QString &text);

/// The size used: the largest of kSizes up to asked at which a window of designed size (at 100 %)
/// fits in available; 100 when even the next one does not. An asked size that is not offered
/// counts as the largest offered below it.
int fitting(QSize available, QSize designed, int asked);

/// The factor Qt scales by for a size (QT_SCALE_FACTOR): "1.25" for 125.
QByteArray scaleFactorText(int size);

} // namespace displaySize
