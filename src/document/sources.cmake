dotwright_add_layer(document BELOW files QT Core SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ByteRuns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Crc16.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentFields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentSnapshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FastPaths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileLength.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GraphicDataClassifier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GraphicDataDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GraphicEncoders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GrfFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GrfParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HexCodec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JobGraphicInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JobGraphicParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JobGraphicSplice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JobPutBack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LabelJobFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LabelJobScan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Numbers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OneLineText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VarGlobais.cpp)
# zlib inflates compressed graphics a piece at a time and lets the reader stop at any output size.
find_package(ZLIB REQUIRED)
target_link_libraries(dotwright_document PUBLIC ZLIB::ZLIB)
