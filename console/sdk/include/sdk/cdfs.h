// Client of the disc file-system driver (device "cdfs:").
#pragma once

// Binds the client, retrying without limit until the driver answers.
int CDVD_Init();
// Flushes the driver's cache.
void CDVD_FlushCache();
