#pragma once
// The interface texts, credits and pack names of GAME_CATALOGUE, looked up once in the localisation table.
// Call after strings.xml was loaded into LOCALIZATION_TABLE.
void LookUpInterfaceTexts();
