-- Demo settings database: the demo administrator "admin" is the default-settings user of both
-- demo users, so every account reads the sections his account ADMIN writes.
INSERT INTO DEFAULTSETTINGS (OWNERNAME) VALUES ('ADMIN');
