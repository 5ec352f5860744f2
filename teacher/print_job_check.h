// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// Whether the print server accepted the job that printing has just sent. Qt hands the finished
/// document to CUPS without looking at the answer, so a queue that refuses jobs would otherwise
/// pass for printed. Always true where the program is built without CUPS.
bool tacheAccepteeParLeServeur();
