// Texts the program's windows give screen readers, the same in every front end.
#pragma once

// The accessible name of the graph window's plot area.
inline constexpr char kPlotAccessibleName[] = "Grafico della corrente";

// What kind of notification the announcement of the results is, where the desktop asks.
inline constexpr char kResultsAnnouncementKind[] = "Risultati";
