/*
 * Holds every text in both languages and fills TextTable from one side of it; setupLanguages
 * writes the language names, then calls the buildTexts the program links. Cells that no entry
 * names keep what they hold, empty at start. Each copy is cut to its cell and always ends with a
 * zero.
 */
#include <common/texts.h>

#include <cstdio>

char TextTable[kTextRows][kTextColumns][kTextCellSize];
char LanguageNames[kLanguageCount][kLanguageNameSize];

namespace {

// Every cell a screen shows. The texts are the system's own, misspellings included.
constexpr TextEntry kTexts[] = {
    // Main menu of the boot program.
    {0, 0, "REMOVE", "RIMUOVI"},
    {1, 0, "OPTION", "OPZIONI"},
    {2, 0, "CREDITS", "CREDITS"},
    {3, 0, "Remove %s from mc0:", "Rimuovi %s da mc0:"},
    {4, 0, "Show option screen", "Visualizza schermata opzioni"},
    {5, 0, "Show credit screen", "Visualizza schermata crediti"},
    {6, 0, "No Application", "Nessuna applicazione"},
    {7, 0, "Confirm", "Conferma"},
    {8, 0, "Cancel / Return / Save", "Annulla / Ritorna / Salva"},
    // Remove dialog.
    {0, 1, "Some file is corrupted.", "Alcuni file sono corrotti."},
    {1, 1, "Do you want to remove this application:", "Vuoi disinstallare questa applicazione:"},
    {2, 1, "Yes remove", "Si rimuovi"},
    {3, 1, "No leave", "No lascia"},
    {6, 1, "Removing", "Rimozione"},
    // Install screen.
    {0, 3, "CHECK INSTALL SCRIPT", "LETTURA INSTALL SCRIPT"},
    {1, 3, "Not Installed", "Non installato"},
    {2, 3, "Installing...Please wait", "Installo...Attendere per favore"},
    {3, 3, "Upgrading...Please wait", "Aggiorno...Attendere per favore"},
    {4, 3, "Installed", "Installato"},
    {5, 3, "ERROR: Unable to open file", "ERRORE: Impossibile aprire il file"},
    {6, 3, "ERROR: Unable to write file", "ERRORE: Impossibile scrivere il file"},
    {7, 3, "ERROR: NO ENOUGHT SPACE", "ERRORE: SPAZIO INSUFFICIENTE"},
    {8, 3, "ERROR: 50 applications already installed", "ERRORE: 50 applicazioni gia' installate"},
    {9, 3, "ERROR: More than 101 files", "ERRORE: Piu' di 101 file"},
    // Option and centring screens of both programs.
    {0, 4, "Center Screen", "Centra Schermo"},
    {1, 4, "Video Mode: ", "Modo Video: "},
    {2, 4, "Language: ", "Lingua: "},
    {4, 4, "Use DPAD for center creen", "Usa il DPAD per centrare lo schermo"},
    {10, 4, "Center Screen", "Centra schermo"},
};

// The text goes in through "%s", so a cell such as "Remove %s from mc0:" keeps its %s for the
// screen that formats it, and a text longer than size-1 is cut.
void setText(char* cell, int size, const char* text) { std::snprintf(cell, size, "%s", text); }

}  // namespace

// Every entry has both languages, so a switch of language replaces every listed cell.
void copyTexts(TextLanguage language) {
  for (const TextEntry& entry : kTexts)
    setText(TextTable[entry.row][entry.column], kTextCellSize,
            language == TextLanguage::English ? entry.english : entry.italian);
}

const char* languageName(int32_t language) {
  // Language 1 gives "ENGLISH"; 5 lies in the table but is never filled and gives an empty name;
  // -1 or 11 gives "".
  return language >= 0 && language < kLanguageCount ? LanguageNames[language] : "";
}

// Both names fit: 8 and 7 characters in 11-byte entries.
int setupLanguages() {
  setText(LanguageNames[0], kLanguageNameSize, "ITALIANO");
  setText(LanguageNames[1], kLanguageNameSize, "ENGLISH");
  buildTexts();
  return 0;
}
