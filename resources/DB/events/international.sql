-- Widely observed international days, keyed by the Gregorian calendar; none is a holiday.
-- Only a day's first row is read, so each day has one row; two occasions of one day share it.

CREATE TABLE db_definition (name TEXT NOT NULL, value TEXT);
CREATE TABLE events (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    description TEXT,
    holiday TEXT NOT NULL CHECK (holiday IN ('y', 'n')),
    month INTEGER NOT NULL CHECK (month BETWEEN 1 AND 12),
    day INTEGER NOT NULL CHECK (day BETWEEN 1 AND 31),
    UNIQUE (month, day)
);

INSERT INTO db_definition (name, value) VALUES
    ('DB_NAME', 'روزهای جهانی'),
    ('CALENDAR', 'gre'),
    ('AUTHOR', 'Daylune'),
    ('LAST_UPDATE', '۲۵ آذر ۱۴۰۵'),
    ('PROVIDER', 'Daylune');

INSERT INTO events (month, day, holiday, name) VALUES
    (1, 1, 'n', 'آغاز سال نو میلادی'),
    (2, 4, 'n', 'روز جهانی سرطان'),
    (2, 21, 'n', 'روز جهانی زبان مادری'),
    (3, 8, 'n', 'روز جهانی زن'),
    (3, 21, 'n', 'روز جهانی نوروز، روز جهانی شعر'),
    (3, 22, 'n', 'روز جهانی آب'),
    (3, 23, 'n', 'روز جهانی هواشناسی'),
    (3, 24, 'n', 'روز جهانی مبارزه با سل'),
    (3, 27, 'n', 'روز جهانی تئاتر'),
    (4, 7, 'n', 'روز جهانی بهداشت'),
    (4, 22, 'n', 'روز زمین'),
    (4, 23, 'n', 'روز جهانی کتاب و حق مؤلف'),
    (5, 1, 'n', 'روز جهانی کارگر'),
    (5, 8, 'n', 'روز جهانی صلیب سرخ و هلال احمر'),
    (5, 12, 'n', 'روز جهانی پرستار'),
    (5, 15, 'n', 'روز جهانی خانواده'),
    (5, 17, 'n', 'روز جهانی ارتباطات'),
    (5, 18, 'n', 'روز جهانی موزه'),
    (5, 31, 'n', 'روز جهانی بدون دخانیات'),
    (6, 5, 'n', 'روز جهانی محیط زیست'),
    (6, 14, 'n', 'روز جهانی اهدای خون'),
    (6, 26, 'n', 'روز جهانی مبارزه با مواد مخدر'),
    (7, 11, 'n', 'روز جهانی جمعیت'),
    (8, 12, 'n', 'روز جهانی جوانان'),
    (8, 19, 'n', 'روز جهانی کمک‌های بشردوستانه'),
    (9, 8, 'n', 'روز جهانی سوادآموزی'),
    (9, 21, 'n', 'روز جهانی صلح'),
    (9, 27, 'n', 'روز جهانی جهانگردی'),
    (10, 1, 'n', 'روز جهانی سالمندان'),
    (10, 5, 'n', 'روز جهانی معلم'),
    (10, 9, 'n', 'روز جهانی پست'),
    (10, 16, 'n', 'روز جهانی غذا'),
    (10, 24, 'n', 'روز سازمان ملل متحد'),
    (11, 14, 'n', 'روز جهانی دیابت'),
    (11, 20, 'n', 'روز جهانی کودک'),
    (12, 1, 'n', 'روز جهانی ایدز'),
    (12, 3, 'n', 'روز جهانی افراد دارای معلولیت'),
    (12, 10, 'n', 'روز جهانی حقوق بشر'),
    (12, 25, 'n', 'میلاد حضرت عیسی مسیح (ع)');
