// The boot program's start-up up to its drawing context.
#pragma once

// Remote calls, region, loader patches, settings (read through the memory-card drivers the
// console left running), driver modules, device table and controller 1, in that order. false
// when the controller port cannot be opened.
bool startConsole();
