// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_job_check.h"

#ifdef RAPIDO_HAVE_CUPS
#include <cups/cups.h>
#include <dlfcn.h>
#endif

bool tacheAccepteeParLeServeur()
{
#ifdef RAPIDO_HAVE_CUPS
    // Only Qt's print plugin loads the CUPS library, and only when the program prints: if it is
    // not loaded, the document did not go through CUPS. Not linking it keeps its dependencies
    // (TLS, Kerberos, service discovery) out of every start of the program.
    void *cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!cups)
        return true;
    using LastError = ipp_status_t (*)();
    const auto lastError = reinterpret_cast<LastError>(dlsym(cups, "cupsLastError"));
    // Qt's last request to CUPS, on this thread, is the one that submits the document.
    const bool accepted = !lastError || lastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
    dlclose(cups); // drops only the reference taken here
    return accepted;
#else
    return true;
#endif
}
