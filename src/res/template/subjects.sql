-- The subjects of general education with the first and last class number that teach them.
-- Every class number from 1 to 12 needs at least one subject: the assessment dialog fails on an empty list.
INSERT INTO Subjects (Subject_ID, SubjectName, GradeF, GradeL) VALUES
    (1, 'Մայրենի', 1, 4),
    (2, 'Հայոց լեզու', 5, 12),
    (3, 'Հայ գրականություն', 5, 12),
    (4, 'Մաթեմատիկա', 1, 6),
    (5, 'Հանրահաշիվ', 7, 12),
    (6, 'Երկրաչափություն', 7, 12),
    (7, 'Ես և շրջակա աշխարհը', 2, 4),
    (8, 'Բնագիտություն', 5, 6),
    (9, 'Ֆիզիկա', 7, 12),
    (10, 'Քիմիա', 8, 12),
    (11, 'Կենսաբանություն', 7, 12),
    (12, 'Աշխարհագրություն', 6, 12),
    (13, 'Հայոց պատմություն', 6, 12),
    (14, 'Համաշխարհային պատմություն', 6, 12),
    (15, 'Հասարակագիտություն', 8, 12),
    (16, 'Հայ եկեղեցու պատմություն', 5, 11),
    (17, 'Ռուսաց լեզու', 2, 12),
    (18, 'Անգլերեն', 3, 12),
    (19, 'Ինֆորմատիկա', 5, 12),
    (20, 'Շախմատ', 2, 4),
    (21, 'Երաժշտություն', 1, 7),
    (22, 'Կերպարվեստ', 1, 7),
    (23, 'Տեխնոլոգիա', 1, 8),
    (24, 'Ֆիզկուլտուրա', 1, 12),
    (25, 'ՆԶՊ', 10, 12);

-- Read without an order clause: the n-th row labels the n-th of the six results.
INSERT INTO Semester (Semester_ID, Name) VALUES
    (1, 'I կիսամյակ'),
    (2, 'II կիսամյակ'),
    (3, 'III կիսամյակ'),
    (4, 'IV կիսամյակ'),
    (5, 'V կիսամյակ'),
    (6, 'VI կիսամյակ');
