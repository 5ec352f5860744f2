// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_job_check.h"

#ifdef RAPIDO_HAVE_CUPS
#include <cups/cups.h>
#endif

bool tacheAccepteeParLeServeur()
{
#ifdef RAPIDO_HAVE_CUPS
    // Qt's last request to CUPS, on this thread, is the one that submits the document.
    return cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
#else
    return true;
#endif
}
