-- The letters that tell parallel classes of one number apart, in alphabetical order.
INSERT INTO NameOfClasses (ClassName_ID, ClassName) VALUES
    (1, 'Ա'),
    (2, 'Բ'),
    (3, 'Գ'),
    (4, 'Դ'),
    (5, 'Ե'),
    (6, 'Զ'),
    (7, 'Է'),
    (8, 'Ը'),
    (9, 'Թ'),
    (10, 'Ժ'),
    (11, 'Ի'),
    (12, 'Լ');

-- The eight codes of the class editor's type buttons; a class whose type has no row here is not listed.
INSERT INTO TypeOfClasses (ClassType_ID, ClassTypeName) VALUES
    (1, 'Սովորական'),
    (2, 'Բնագիտական'),
    (3, 'Հումանիտար'),
    (4, 'Ընդհանուր'),
    (5, 'Տնտեսագիտական'),
    (6, 'Ֆիզ.մաթ.'),
    (7, 'Ռազմագիտական'),
    (8, 'Արհեստագործական');
