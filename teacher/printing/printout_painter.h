// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPagedPaintDevice;
struct Printout;

/// Draws the printout on a printer or a PDF writer: one line under the other from the top of the
/// page, each in its own font and as high as that font needs, starting a new page when the next
/// line would not fit. False when painting cannot begin on the device (a printer that cannot
/// start, a file that cannot be written).
bool paintPrintout(const Printout &printout, QPagedPaintDevice &device);
