-- The religious holidays and occasions observed in Iran, keyed by the lunar Hijri calendar.
-- Only a day's first row is read, so each day has one row; two occasions of one day share it.
-- holiday: 'y' an official holiday, 'n' an occasion only.
-- Iran keeps its occasions of "the last day of the month" on the 30th: such a row also shows on
-- the 29th in a year when the month has only 29 days.

CREATE TABLE db_definition (name TEXT NOT NULL, value TEXT);
CREATE TABLE events (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    description TEXT,
    holiday TEXT NOT NULL CHECK (holiday IN ('y', 'n')),
    month INTEGER NOT NULL CHECK (month BETWEEN 1 AND 12),
    day INTEGER NOT NULL CHECK (day BETWEEN 1 AND 30),
    UNIQUE (month, day)
);

INSERT INTO db_definition (name, value) VALUES
    ('DB_NAME', 'تعطیلات و مناسبت‌های مذهبی'),
    ('CALENDAR', 'hij'),
    ('AUTHOR', 'Daylune'),
    ('LAST_UPDATE', '۲۵ آذر ۱۴۰۵'),
    ('PROVIDER', 'Daylune');

INSERT INTO events (month, day, holiday, name) VALUES
    (1, 1, 'n', 'آغاز سال نو هجری قمری'),
    (1, 9, 'y', 'تاسوعای حسینی'),
    (1, 10, 'y', 'عاشورای حسینی'),
    (1, 25, 'n', 'شهادت امام زین‌العابدین (ع)'),
    (2, 20, 'y', 'اربعین حسینی'),
    (2, 28, 'y', 'رحلت حضرت رسول اکرم (ص)، شهادت امام حسن مجتبی (ع)'),
    (2, 30, 'y', 'شهادت امام رضا (ع)'),
    (3, 8, 'y', 'شهادت امام حسن عسکری (ع)'),
    (3, 12, 'n', 'آغاز هفته وحدت'),
    (3, 17, 'y', 'میلاد حضرت رسول اکرم (ص)، میلاد امام جعفر صادق (ع)'),
    (4, 10, 'n', 'وفات حضرت معصومه (س)'),
    (5, 5, 'n', 'ولادت حضرت زینب (س)، روز پرستار'),
    (6, 3, 'y', 'شهادت حضرت فاطمه زهرا (س)'),
    (6, 20, 'n', 'ولادت حضرت فاطمه زهرا (س)، روز زن و مادر'),
    (7, 1, 'n', 'ولادت امام محمد باقر (ع)'),
    (7, 3, 'n', 'شهادت امام علی النقی الهادی (ع)'),
    (7, 10, 'n', 'ولادت امام محمد تقی (ع)'),
    (7, 13, 'y', 'ولادت امام علی (ع)، روز پدر'),
    (7, 15, 'n', 'وفات حضرت زینب (س)'),
    (7, 27, 'y', 'مبعث حضرت رسول اکرم (ص)'),
    (8, 3, 'n', 'ولادت امام حسین (ع)، روز پاسدار'),
    (8, 4, 'n', 'ولادت حضرت ابوالفضل العباس (ع)، روز جانباز'),
    (8, 5, 'n', 'ولادت امام زین‌العابدین (ع)'),
    (8, 15, 'y', 'ولادت حضرت قائم (عج)'),
    (9, 1, 'n', 'آغاز ماه مبارک رمضان'),
    (9, 15, 'n', 'ولادت امام حسن مجتبی (ع)'),
    (9, 19, 'n', 'ضربت خوردن حضرت علی (ع)'),
    (9, 21, 'y', 'شهادت حضرت علی (ع)'),
    (10, 1, 'y', 'عید سعید فطر'),
    (10, 2, 'y', 'تعطیل به مناسبت عید سعید فطر'),
    (10, 25, 'y', 'شهادت امام جعفر صادق (ع)'),
    (11, 1, 'n', 'ولادت حضرت معصومه (س)، روز دختران'),
    (11, 11, 'n', 'ولادت امام رضا (ع)'),
    (12, 7, 'n', 'شهادت امام محمد باقر (ع)'),
    (12, 9, 'n', 'روز عرفه'),
    (12, 10, 'y', 'عید سعید قربان'),
    (12, 15, 'n', 'ولادت امام علی النقی الهادی (ع)'),
    (12, 18, 'y', 'عید سعید غدیر خم'),
    (12, 24, 'n', 'روز مباهله');
