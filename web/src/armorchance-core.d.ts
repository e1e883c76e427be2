// The core's module, built by emscripten (web/CMakeLists.txt).
declare module "armorchance-core" {
  const factory: (settings: { wasmBinary: Uint8Array }) => Promise<unknown>;
  export default factory;
}
