// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print_output.h"
#include "printout.h"

#include <QList>

/// Takes the printouts instead of a printer and answers as told (printed on paper, unless a test
/// says otherwise).
class RecordingOutput final : public PrintOutput {
  public:
    PrintOutcome outcome{PrintOutcome::Printed, {}};
    QList<Printout> printed;
    PrintOutcome print(const Printout &printout) override
    {
        printed.append(printout);
        return outcome;
    }
};
