#pragma once

// The pages of the main window by their numbers; any other number shows nothing.
enum class Page : int {
    SeiteDVDScreen = 1,
    SeiteZoom = 2,
    SeiteZusatzinfo = 3,
    SeiteListen = 4,
    SeiteStatistik = 5,
    SeiteNotizen = 6,
    SeiteWexul = 7,
    SeiteMB = 8,
    SeiteImport = 9,
    SeiteExport = 10,
    SeiteSuche = 11,
    SeiteDVDEntry = 12,
    SeiteLoeschen = 13,
    SeiteZusatztext = 14,
    SeiteDVDEdit = 15,
    SeiteEinstellungen = 16,
    SeiteZusatztextStandard = 17,
    SeitePasswort = 18,
    SeiteHilfe = 19,
    SeiteAbout = 20,
    SeiteTop30Bewertung = 21,
    SeiteTop30Spieldauer = 22,
    SeiteTop30Preis = 23,
};
