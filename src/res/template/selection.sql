-- The one row that choosing a school overwrites; the program never inserts it.
INSERT INTO Sel (ID, StateSel, RegionSel, SchoolSel) VALUES (0, 0, 0, 0);
