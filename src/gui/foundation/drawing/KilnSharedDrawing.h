#pragma once

#include "gui/foundation/drawing/ForgeDrawingJSON.h"

#include <memory>

/** The process-wide window drawing, parsed from the embedded resource
    ForgeDrawing_json_gz, with the installed translations file of the plug-in
    information: the system-wide file when it exists, otherwise its per-user
    copy in the XDG data folder (perUserDataCopyOf), looked for when the
    drawing is parsed.

    Each call returns the drawing while anyone holds it; after the last holder
    let it go, the next call parses the resource again (and the translations
    are merged again on demand). Callers that arrive together while there is
    none wait for one parse and share its result. Never null; a resource that
    did not inflate or parse gives a drawing whose document is null.

    Threads: any. The first call after a release parses the document (about
    200 KB of JSON) on the calling thread while other callers wait.
*/
std::shared_ptr<ForgeDrawingJSON> getSharedDrawing();

/** The process-wide record the layout layers hold: the shared drawing, itself
    shared the same way. */
std::shared_ptr<ForgeDrawingData> getSharedDrawingData();
