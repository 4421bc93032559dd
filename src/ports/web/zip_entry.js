// How tirva writes each entry of a zip it makes: as made on Unix, a plain
// readable file (rw-r--r--). fflate marks a name that is not ASCII as UTF-8
// (the flag every current unzipper reads), but by default it says the zip
// was made on MS-DOS, and Debian's unzip then reads such names in the DOS
// code page (a Cyrillic folder came out as "����+���"). Made on Unix, the
// UTF-8 names unpack as themselves in unzip, Python's zipfile and
// Windows' Explorer; the mode keeps the files readable where they land.

/** fflate's attributes for a file entry. */
export const ZIP_FILE_ENTRY = Object.freeze({ os: 3, attrs: (0o100644 << 16) >>> 0 });
