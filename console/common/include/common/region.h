// The console's region as the programs know it, set once at start-up from "rom0:ROMVER".
#pragma once

// 'E' (European console), 'I' (Japanese) or 'A' (any other). Only 'E' changes anything.
extern char regionLetter;
