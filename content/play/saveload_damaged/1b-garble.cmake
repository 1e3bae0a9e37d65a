# Between the two starts: NO.2's record becomes bytes that do not decode.
file(WRITE "${DATA_DIR}/GameSaves/2" "not a save record \xff\xff\xff")
