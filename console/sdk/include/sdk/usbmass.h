// Client of the USB mass-storage driver's remote service (device "mass:").
#pragma once

// Binds the client: up to 4096 attempts with a busy pause between them. 0 or more
// means bound, -1 not bound.
int usb_mass_bindRpc();
