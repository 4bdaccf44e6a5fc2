// The extended file server's client (served by the carried extended I/O manager and
// its remote-call server); negative results on failure.
#pragma once

int fileXioRemove(const char* path);  // deletes a file
int fileXioRmdir(const char* path);   // removes an empty folder
