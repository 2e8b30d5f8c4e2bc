#pragma once

namespace corvane {

// Brings the settings this program holds up to its network folder as it is now. When
// "Corvane.ini" or "link.spd" is no longer the file last read (another program saved, or this
// one did), both are read again through their readers and what they now say differently goes
// into the shared state: the closed roads and temporary speeds with their markers (a marker
// drawn for each link new to a list, taken away for each link gone from it), the zones, the
// road classes, the tour mode and the route colour. A class speed the user set here and no save
// wrote yet stays as set. What the files hold that cannot be used is told as the opening tells
// it, except what the last reading said already, and a file the opening would refuse (gone,
// unreadable, its main section or a list section lost) refuses the turn in a box naming it, at
// every turn until it is mended, before anything is computed or saved on top of it.
//
// Runs at the start of every turn in the folder, and after every save, so that memory and
// markers then equal the file. Does nothing while no network is in use. Once another program
// has built the network again, the lists and the classes stay (the settings then name the links
// of the new one), and the rest is read as ever. While the
// network layer is not in the map, the closed roads and temporary speeds wait: their markers
// cannot be drawn, and the next turn with the layer back puts them in memory then.
void BringSettingsUpToDate();

} // namespace corvane
