// Anchor translation unit; subsystem folders add the tests.
