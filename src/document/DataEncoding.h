#pragma once

// How the data of a graphic is written.
enum class DataEncoding {
    Hex,         // hex digits, or any text that is none of the others: read as it stands
    Repeat,      // hex digits with repeat counts (G-Y, g-z) and the row marks "," "!" ":"
    Base64,      // ":B64:", base64 of the bytes, ":" and the CRC of the base64 text
    Zlib64,      // ":Z64:", base64 of a zlib stream of the bytes, ":" and the CRC
    Binary,      // a ^GF field of type B: the bytes themselves
    Compressed,  // a ^GF field of type C: the bytes in the printer's own binary compression
};
