console.log("game");
